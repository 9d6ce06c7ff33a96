#include "main_window/update_notice.h"

#include <chrono>
#include <string_view>

#include "form/message_box.h"
#include "text/values.h"

namespace vardel {
namespace {

// The main window waits for the check, however many requests it takes.
constexpr std::chrono::seconds kUpdateCheckBudget{10};

struct UpdateFile {
  const char* path;
  Text UpdateTexts::*text;
};

// Fetched in this order, all three before anything is compared.
constexpr UpdateFile kUpdateFiles[] = {
    {"/gg/up.txt", &UpdateTexts::latestVersionText},
    {"/gg/down.txt", &UpdateTexts::downloadAddress},
    {"/gg/gg.txt", &UpdateTexts::noticeText},
};

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isSafeDownloadAddress(const Text& address) {
  return StartsWithIgnoringAsciiCase(address, "http://") ||
         StartsWithIgnoringAsciiCase(address, "https://");
}

void runUpdateNotice(Platform& platform, const std::string& updateServerBase, UpdateTexts& texts) {
  if (!platform.isOnline()) return;
  std::string_view base = updateServerBase;
  if (!base.empty() && base.back() == '/') base.remove_suffix(1);

  const Deadline deadline = std::chrono::steady_clock::now() + kUpdateCheckBudget;
  for (const UpdateFile& file : kUpdateFiles) {
    texts.*file.text = BytesToText(platform.httpGet(std::string(base) + file.path, deadline).body);
  }
  if (kCurrentVersion < TextToInteger(texts.latestVersionText)) {
    ShowMessage(platform, texts.noticeText, kPlainMessage);
    if (isSafeDownloadAddress(texts.downloadAddress)) platform.openUrl(texts.downloadAddress);
  }
}

}  // namespace vardel
