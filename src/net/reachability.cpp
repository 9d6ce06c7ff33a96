/*
 * The route test comes first, so an offline computer sends nothing. The probe is then fetched
 * once.
 */
#include "net/reachability.h"

#include <utility>

#include "net/http_client.h"
#include "net_process/default_route.h"

namespace vardel {

bool CanReachInternet(const std::string& probeUrl, Deadline deadline, std::string* why) {
  if (!IsOnline()) {
    if (why) *why = "no usable default route";
    return false;
  }
  HttpResult probe = HttpFetch(probeUrl, deadline);
  // The reason is moved out only on failure and only when the caller asked for it.
  if (!probe.ok && why) *why = std::move(probe.failure);
  return probe.ok;
}

}  // namespace vardel
