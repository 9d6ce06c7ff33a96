#include "gui/read_ahead.h"

#include <fontconfig/fontconfig.h>

#include "gui/process_names.h"

namespace vardel {

std::future<std::vector<Text>> readAheadOfTheDisplay() {
  return std::async(std::launch::async, [] {
    // Qt starts with the same call; once the configuration is loaded, its call returns at once.
    FcInit();
    return runningProcessNames();
  });
}

}  // namespace vardel
