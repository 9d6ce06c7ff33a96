#pragma once
// The network half of a Platform: the windowed program and vardel-script forward their
// network calls here (vardel-script answers the reachability tests itself). A failure is
// written to standard error where it is seen, one line, and returned as it is. Every call
// opens its own connections and keeps no state, so calls may run on any thread.
#include <string>

#include "form/platform.h"
#include "main_window/addresses.h"

namespace vardel {

class NetServices {
 public:
  explicit NetServices(std::string probeUrl = kReachabilityProbeUrl);

  bool isOnline() const;
  // Online, and the probe page answers within the limits of one request.
  bool canReachInternet() const;
  HttpResult httpGet(const std::string& url, Deadline deadline) const;
  MailResult sendMail(const SmtpRequest& request) const;

 private:
  std::string probeUrl_;
};

}  // namespace vardel
