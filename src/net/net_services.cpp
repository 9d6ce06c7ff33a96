/*
 * NetServices forwards each network call to the free functions of this folder. Every failure is
 * logged once, with the same text the caller receives, and the result is returned unchanged. The
 * object holds only the probe page's address, which the reachability check reads.
 */
#include "net/net_services.h"

#include <chrono>
#include <utility>

#include "form/failure_log.h"
#include "net/curl_easy.h"
#include "net/http_client.h"
#include "net/reachability.h"
#include "net/smtp_client.h"
#include "net_process/default_route.h"

namespace vardel {
namespace {

// Needs a result with ok and failure members; a success passes through without a log line.
template <typename Result>
Result Logged(Result result) {
  if (!result.ok) logFailure(result.failure);
  return result;
}

}  // namespace

NetServices::NetServices(std::string probeUrl) : probeUrl_(std::move(probeUrl)) {}

bool NetServices::isOnline() const { return IsOnline(); }

bool NetServices::canReachInternet() const {
  // Filled only on failure, with the reason CanReachInternet gives.
  std::string why;
  const bool reached = CanReachInternet(probeUrl_, std::chrono::steady_clock::now() + kRequestTimeLimit, &why);
  if (!reached) logFailure("internet check: " + why);
  return reached;
}

HttpResult NetServices::httpGet(const std::string& url, Deadline deadline) const {
  return Logged(HttpFetch(url, deadline));
}

// The one-argument SendSmtp sets the limit to 10 seconds from now.
MailResult NetServices::sendMail(const SmtpRequest& request) const { return Logged(SendSmtp(request)); }

}  // namespace vardel
