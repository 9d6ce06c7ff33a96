#pragma once
// A Platform for tests: records what a handler shows and opens, answers from fields.
#include <string>
#include <vector>

#include "app/platform.h"

namespace vardel::testing {

struct Message {
  Text text;
  int flags;
  Text title;
  bool operator==(const Message&) const = default;
};

class RecordingPlatform : public Platform {
 public:
  std::vector<Message> messages;
  std::vector<Text> openedUrls;
  std::vector<SmtpRequest> mails;
  std::string directory = ".";
  bool online = false;
  bool mailAccepted = true;
  int skinStyle = 0;
  int endedWith = -1;

  void showMessage(const Text& text, int flags, const Text& title) override { messages.push_back({text, flags, title}); }
  void openUrl(const Text& address) override { openedUrls.push_back(address); }
  void setSkinStyle(int style) override { skinStyle = style; }
  std::string programDirectory() override { return directory; }
  bool isOnline() override { return online; }
  bool canReachInternet() override { return online; }
  std::string httpGet(const std::string&, Deadline) override { return {}; }
  bool sendMail(const SmtpRequest& request) override {
    mails.push_back(request);
    return mailAccepted;
  }
  void programEnded(int code) override { endedWith = code; }
};

}  // namespace vardel::testing
