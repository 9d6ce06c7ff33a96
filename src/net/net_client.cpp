/*
 * NetClient's public calls wrap the two private virtual requests. A request's result is returned
 * unchanged after any failure is written to the failure log. The reachability check asks about the
 * route before any probe is sent.
 */
#include "net/net_client.h"

#include "form/failure_log.h"
#include "net/default_route.h"

namespace vardel {
namespace {

// Works for any result type with ok and failure members; a success is not logged.
template <typename Result>
Result logged(Result result) {
  if (!result.ok) logFailure(result.failure);
  return result;
}

}  // namespace

bool NetClient::isOnline() const { return systemIsOnline(); }

bool NetClient::canReachInternet() const {
  if (!isOnline()) {
    logFailure("internet check: no usable default route");
    return false;
  }
  // The probe gets one request's full 10 seconds from now.
  const HttpResult probe = fetch(probeUrl_, std::chrono::steady_clock::now() + kRequestTimeLimit);
  if (!probe.ok) logFailure("internet check: " + probe.failure);
  return probe.ok;
}

HttpResult NetClient::httpGet(const std::string& url, Deadline deadline) const { return logged(fetch(url, deadline)); }

// The caller gives no deadline, so the mail has 10 seconds from now.
MailResult NetClient::sendMail(const SmtpRequest& request) const {
  return logged(send(request, std::chrono::steady_clock::now() + kRequestTimeLimit));
}

}  // namespace vardel
