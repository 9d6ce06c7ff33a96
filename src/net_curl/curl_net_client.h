#pragma once
// The network client that runs each request with libcurl in the calling process: vardel-script
// and the network helper use it.
#include <string>
#include <utility>

#include "net/net_client.h"

namespace vardel {

class CurlNetClient : public NetClient {
 public:
  explicit CurlNetClient(std::string probeUrl) : NetClient(std::move(probeUrl)) {}

 private:
  HttpResult fetch(const std::string& url, Deadline deadline) const override;
  MailResult send(const SmtpRequest& request, Deadline deadline) const override;
};

}  // namespace vardel
