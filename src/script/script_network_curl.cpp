#include "addresses.h"
#include "net_curl/curl_net_client.h"
#include "script/script_network.h"

namespace vardel::script_network {

namespace {
const CurlNetClient& client() {
  static const CurlNetClient net(kReachabilityProbeUrl);
  return net;
}
}  // namespace

bool available() { return true; }

HttpResult httpGet(const std::string& url, Deadline deadline) { return client().httpGet(url, deadline); }

MailResult sendMail(const SmtpRequest& request) { return client().sendMail(request); }

}  // namespace vardel::script_network
