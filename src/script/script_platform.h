#pragma once
// The platform of vardel-script: every message box, browser request and end of the program
// is printed the moment it happens; the network is the build's own (script_network.h),
// reachability is what --online says.
#include <ostream>
#include <string>

#include "form/platform.h"
#include "form/program_folder.h"

namespace vardel {

class ScriptPlatform : public Platform {
 public:
  // Without a chosen folder the files go where programFolderOfThisProcess says, the portable
  // folder being the current one.
  ScriptPlatform(std::ostream& out, std::optional<std::string> chosenFolder, bool online)
      : out_(out), folder_(programFolderOfThisProcess(std::move(chosenFolder), ".")), online_(online) {}

  void showMessage(const Text& text, int flags, const Text& title) override;
  void openUrl(const Text& address) override;
  void setSkinStyle(int) override {}
  std::string programDirectory() override { return folder_.path; }
  void prepareProgramDirectory() override;
  bool isOnline() override { return online_; }
  bool canReachInternet() override { return online_; }
  HttpResult httpGet(const std::string& url, Deadline deadline) override;
  MailResult sendMail(const SmtpRequest& request) override;
  void programEnded(int code) override;

 private:
  std::ostream& out_;
  ProgramFolder folder_;
  bool online_;
};

}  // namespace vardel
