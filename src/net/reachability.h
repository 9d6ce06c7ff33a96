#pragma once
// Whether this computer can reach the internet.
#include <string>

#include "form/platform.h"

namespace vardel {

// IsOnline (net_process/default_route.h), and a fresh GET of the probe page gets a 2xx
// answer before the deadline (and within the limits of every request). When it is false and
// why is given, why says which.
bool CanReachInternet(const std::string& probeUrl, Deadline deadline, std::string* why = nullptr);

}  // namespace vardel
