#include "main_window/update_notice.h"

#include <chrono>
#include <memory>
#include <string_view>

#include "form/message_box.h"
#include "text/values.h"

namespace vardel {
namespace {

// However many requests the check takes, it is over within this time.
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

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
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
  return startsWithIgnoringAsciiCase(address, "http://") || startsWithIgnoringAsciiCase(address, "https://");
}

std::optional<UpdateTexts> fetchUpdateTexts(Platform& platform, const std::string& updateServerBase) {
  if (!platform.isOnline()) return std::nullopt;
  std::string_view base = updateServerBase;
  if (!base.empty() && base.back() == '/') base.remove_suffix(1);

  UpdateTexts texts;
  // All three requests share this deadline, so each later request gets only the time the earlier
  // ones left.
  const Deadline deadline = std::chrono::steady_clock::now() + kUpdateCheckBudget;
  for (const UpdateFile& file : kUpdateFiles) {
    texts.*file.text = BytesToText(platform.httpGet(std::string(base) + file.path, deadline).body);
  }
  return texts;
}

void showUpdateNotice(Platform& platform, const UpdateTexts& texts) {
  if (kCurrentVersion < TextToInteger(texts.latestVersionText)) {
    ShowMessage(platform, texts.noticeText, kPlainMessage);
    if (isSafeDownloadAddress(texts.downloadAddress)) platform.openUrl(texts.downloadAddress);
  }
}

void runUpdateNotice(Platform& platform, const std::string& updateServerBase, UpdateTexts& texts) {
  // Both closures share this, so the second finds what the first stored even after this call
  // returns.
  auto fetched = std::make_shared<std::optional<UpdateTexts>>();
  platform.runAside([&platform, updateServerBase, fetched] { *fetched = fetchUpdateTexts(platform, updateServerBase); },
                    [&platform, &texts, fetched] {
                      // Offline: texts keeps its old contents and nothing is shown.
                      if (!*fetched) return;
                      texts = std::move(**fetched);
                      showUpdateNotice(platform, texts);
                    },
                    WhileWaiting::Unchanged);
}

}  // namespace vardel
