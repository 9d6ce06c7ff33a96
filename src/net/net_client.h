#pragma once
// The network as the programs reach it: a GET, a mail, and the two reachability questions.
// Two clients answer them the same way: HelperNetClient (net/helper_net_client.h) runs each
// request in the helper process vardel-net, so the windowed program never loads libcurl;
// CurlNetClient (net_curl/curl_net_client.h) runs it with libcurl in the calling process, as
// vardel-script and the helper itself do. Both keep the limits below and write a failure to
// standard error where it is seen, one line, and return it as it is. A call keeps no state
// and opens its own connections, so calls may run on any thread.
#include <chrono>
#include <string>
#include <utility>

#include "form/platform.h"

namespace vardel {

// A request never waits longer than the first limit for its connection, nor longer than the
// second in all; a deadline that comes sooner shortens both.
inline constexpr std::chrono::milliseconds kConnectTimeLimit{5000};
inline constexpr std::chrono::milliseconds kRequestTimeLimit{10000};

class NetClient {
 public:
  virtual ~NetClient() = default;

  // A usable default route (net/default_route.h): nothing is sent.
  bool isOnline() const;
  // Online, and the probe page answers with success within the limits of one request.
  bool canReachInternet() const;
  HttpResult httpGet(const std::string& url, Deadline deadline) const;
  // Within kRequestTimeLimit from now.
  MailResult sendMail(const SmtpRequest& request) const;

 protected:
  explicit NetClient(std::string probeUrl) : probeUrl_(std::move(probeUrl)) {}
  NetClient(const NetClient&) = default;
  NetClient& operator=(const NetClient&) = default;

 private:
  // The requests themselves; the calls above log what they return.
  virtual HttpResult fetch(const std::string& url, Deadline deadline) const = 0;
  virtual MailResult send(const SmtpRequest& request, Deadline deadline) const = 0;

  std::string probeUrl_;
};

}  // namespace vardel
