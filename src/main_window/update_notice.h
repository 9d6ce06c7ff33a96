#pragma once
// The start-up check for a newer published version.
#include <optional>
#include <string>

#include "form/platform.h"
#include "text/text.h"

namespace vardel {

// What the update server said at start; kept for the life of the program.
struct UpdateTexts {
  Text latestVersionText;
  Text downloadAddress;
  Text noticeText;
};

// The version built into this program; only this integer is compared.
inline constexpr int kCurrentVersion = 9;

// Whether a download address may go to the browser: it begins with "http://" or "https://"
// in any case of ASCII letters. Anything else (a file, a script, a program) is not opened.
bool isSafeDownloadAddress(const Text& address);

// When online, the version, the download address and the notice as the server gives them
// (the three requests share one 10-second budget, so a silent server costs at most that);
// nothing when offline. Touches no form: it may run away from the window.
std::optional<UpdateTexts> fetchUpdateTexts(Platform& platform, const std::string& updateServerBase);

// A newer version shows the notice and then opens a safe download address.
void showUpdateNotice(Platform& platform, const UpdateTexts& texts);

// The check at start: fetches aside (the window does not wait for it), then keeps what the
// server said in texts and shows what it asks for. texts lives as long as the program.
void runUpdateNotice(Platform& platform, const std::string& updateServerBase, UpdateTexts& texts);

}  // namespace vardel
