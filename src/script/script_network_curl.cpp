/*
 * Hands the driver's HTTP and mail calls to one NetServices object, which is built on the first
 * call and shared by every later one; this build always reports a network.
 */
#include "net/net_services.h"
#include "script/script_network.h"

namespace vardel::script_network {

namespace {
const NetServices& services() {
  static const NetServices net;
  return net;
}
}  // namespace

bool available() { return true; }

HttpResult httpGet(const std::string& url, Deadline deadline) { return services().httpGet(url, deadline); }

MailResult sendMail(const SmtpRequest& request) { return services().sendMail(request); }

}  // namespace vardel::script_network
