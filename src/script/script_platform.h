#pragma once
// The platform of vardel-script: every message box, browser request and end of the program
// is printed the moment it happens; the network is real, reachability is what --online says.
#include <ostream>
#include <string>

#include "form/platform.h"
#include "net/net_services.h"

namespace vardel {

class ScriptPlatform : public Platform {
 public:
  ScriptPlatform(std::ostream& out, std::string programDirectory, bool online)
      : out_(out), programDirectory_(std::move(programDirectory)), online_(online) {}

  void showMessage(const Text& text, int flags, const Text& title) override;
  void openUrl(const Text& address) override;
  void setSkinStyle(int) override {}
  std::string programDirectory() override { return programDirectory_; }
  bool isOnline() override { return online_; }
  bool canReachInternet() override { return online_; }
  HttpResult httpGet(const std::string& url, Deadline deadline) override;
  MailResult sendMail(const SmtpRequest& request) override;
  void programEnded(int code) override;

 private:
  std::ostream& out_;
  std::string programDirectory_;
  bool online_;
  const NetServices net_;
};

}  // namespace vardel
