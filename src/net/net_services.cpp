#include "net/net_services.h"

#include <chrono>
#include <utility>

#include "net/curl_easy.h"
#include "net/http_client.h"
#include "net/reachability.h"
#include "net/smtp_client.h"

namespace vardel {

NetServices::NetServices(std::string probeUrl) : probeUrl_(std::move(probeUrl)) {}

bool NetServices::isOnline() const { return IsOnline(); }

bool NetServices::canReachInternet() const {
  return CanReachInternet(probeUrl_, std::chrono::steady_clock::now() + kRequestTimeLimit);
}

std::string NetServices::httpGet(const std::string& url, Deadline deadline) const {
  return HttpGet(url, deadline);
}

bool NetServices::sendMail(const SmtpRequest& request) const { return SendSmtp(request); }

}  // namespace vardel
