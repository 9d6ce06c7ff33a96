#pragma once
// A Platform for tests: notes what the handlers ask of it and answers from its fields, the
// network calls included, so that no handler test opens a socket or waits.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "form/platform.h"
#include "form/program_folder.h"

namespace vardel::testing {

struct ShownMessage {
  Text text;
  int flags;
  Text title;
  bool operator==(const ShownMessage&) const = default;
};

inline void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << "{flags " << message.flags << ", title \"" << message.title << "\", text \"" << message.text << "\"}";
}

class RecordingPlatform : public Platform {
 public:
  std::vector<ShownMessage> messages;
  std::vector<Text> messageOwners;  // the window each box belongs to, in the order shown
  std::vector<Text> openedAddresses;
  std::vector<std::string> requestedUrls;
  std::vector<Deadline> deadlines;
  std::vector<SmtpRequest> mailRequests;
  // The pages a GET finds, by address; any other address answers nothing.
  std::map<std::string, std::string> pages;
  std::string directory = ".";
  bool makeDirectoryOnSave = false;  // as an installed program does with the player's data folder
  bool online = false;
  bool mailAccepted = true;
  int skinStyle = 0;
  int endedWith = -1;

  void showMessage(const Text& text, int flags, const Text& title) override {
    messages.push_back({text, flags, title});
    messageOwners.push_back(messageOwner());
  }
  void openUrl(const Text& address) override { openedAddresses.push_back(address); }
  void setSkinStyle(int style) override { skinStyle = style; }
  std::string programDirectory() override { return directory; }
  void prepareProgramDirectory() override {
    if (makeDirectoryOnSave) makeFolderForSaving(directory);
  }
  bool isOnline() override { return online; }
  bool canReachInternet() override { return online; }
  HttpResult httpGet(const std::string& url, Deadline deadline) override {
    requestedUrls.push_back(url);
    deadlines.push_back(deadline);
    if (const auto page = pages.find(url); page != pages.end()) return {true, 200, page->second, {}};
    return {false, 0, {}, "GET " + url + ": no network in this test"};
  }
  MailResult sendMail(const SmtpRequest& request) override {
    mailRequests.push_back(request);
    if (mailAccepted) return {true, {}};
    return {false, "mail: refused in this test"};
  }
  void programEnded(int code) override { endedWith = code; }

  // Work run aside waits, as in the window, until finishAsideWork(); otherwise it runs at once.
  bool holdAsideWork = false;
  struct AsideJob {
    std::function<void()> work;
    std::function<void()> then;
    WhileWaiting look;
    Text owner;
  };
  std::vector<AsideJob> heldAsideWork;

  void runAside(std::function<void()> work, std::function<void()> then, WhileWaiting look) override {
    if (!holdAsideWork) return Platform::runAside(std::move(work), std::move(then), look);
    heldAsideWork.push_back({std::move(work), std::move(then), look, messageOwner()});
  }
  void finishAsideWork() {
    std::vector<AsideJob> jobs = std::move(heldAsideWork);
    heldAsideWork.clear();
    for (AsideJob& job : jobs) {
      job.work();
      const Text outerOwner = messageOwner();
      setMessageOwner(job.owner);
      job.then();
      setMessageOwner(outerOwner);
    }
  }
};

}  // namespace vardel::testing
