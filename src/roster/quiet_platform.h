#pragma once
// The platform of a roster run: nothing reaches the world (no network, no browser, no end of
// a program) and every message box is kept, in the order shown, for the roster to read.
#include <string>
#include <vector>

#include "form/platform.h"

namespace vardel {

class QuietPlatform : public Platform {
 public:
  explicit QuietPlatform(std::string programDirectory) : programDirectory_(std::move(programDirectory)) {}

  void showMessage(const Text& text, int, const Text&) override { messages_.push_back(text); }
  void openUrl(const Text&) override {}
  void setSkinStyle(int) override {}
  std::string programDirectory() override { return programDirectory_; }
  bool isOnline() override { return false; }
  bool canReachInternet() override { return false; }
  HttpResult httpGet(const std::string&, Deadline) override { return {}; }
  MailResult sendMail(const SmtpRequest&) override { return {}; }
  void programEnded(int) override {}

  const std::vector<Text>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }

 private:
  std::string programDirectory_;
  std::vector<Text> messages_;
};

}  // namespace vardel
