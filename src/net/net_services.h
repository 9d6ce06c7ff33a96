#pragma once
// The network half of a Platform. The windowed program and vardel-script forward their
// Platform calls here (vardel-script answers the reachability tests itself).
#include <string>

#include "main_window/addresses.h"
#include "form/platform.h"

namespace vardel {

class NetServices {
 public:
  explicit NetServices(std::string probeUrl = kReachabilityProbeUrl);

  bool isOnline() const;
  // Within the limits of one request.
  bool canReachInternet() const;
  std::string httpGet(const std::string& url, Deadline deadline) const;
  bool sendMail(const SmtpRequest& request) const;

 private:
  std::string probeUrl_;
};

}  // namespace vardel
