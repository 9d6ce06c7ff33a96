#pragma once
// The windowed program's side of Platform: Qt message boxes, the desktop's browser, the
// application style sheet, and the network through the helper process (net/helper_net_client.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "addresses.h"
#include "form/platform.h"
#include "form/program_folder.h"
#include "net/helper_net_client.h"

class QMessageBox;
class QWidget;

namespace vardel {

class QtPlatform : public Platform {
 public:
  // Without a chosen folder (--dir) the files go where programFolderOfThisProcess says, the
  // portable folder being the program's own.
  explicit QtPlatform(std::optional<std::string> chosenFolder = std::nullopt);
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // Reachability taken as given (--online): neither the routes nor a page are tried.
  void assumeOnline() { assumedOnline_ = true; }
  // The network helper to run; by default the one beside the program or installed with it.
  void useNetHelper(const std::string& path) { net_ = HelperNetClient(path, kReachabilityProbeUrl); }
  // Work started aside whose `then` has not run yet. The program does not wait for it at
  // its end; and its thread may still use this platform, so it must then end at once.
  bool asideWorkPending() const { return asideWorkPending_ > 0; }

  // What happens when the program ends; by default the event loops end with the code.
  void setEndHandler(std::function<void(int code)> handler) { endHandler_ = std::move(handler); }
  // The view's widgets give the hover effect its buttons, so the window side supplies it.
  using HoverHandler = std::function<void(const Text& window, const Text& control, unsigned colour)>;
  void setHoverHandler(HoverHandler handler) { hoverHandler_ = std::move(handler); }
  void applyHoverEffect(const Text& window, const Text& control, unsigned colour) override {
    if (hoverHandler_) hoverHandler_(window, control, colour);
  }

  // The widget of an open window of the form, or null: a message box is shown over the
  // window its handler belongs to, else over the main window.
  using WindowLookup = std::function<QWidget*(const Text& window)>;
  void setWindowLookup(WindowLookup lookup) { windowLookup_ = std::move(lookup); }

  void showMessage(const Text& text, int flags, const Text& title) override;
  void openUrl(const Text& address) override;
  void setSkinStyle(int style) override;
  std::string programDirectory() override;
  void prepareProgramDirectory() override;
  bool isOnline() override;
  bool canReachInternet() override;
  HttpResult httpGet(const std::string& url, Deadline deadline) override;
  MailResult sendMail(const SmtpRequest& request) override;
  void programEnded(int code) override;
  // The work runs on a thread of its own, started once the event loop runs (what is being
  // shown now comes first); `then` follows on the GUI thread unless the program has ended.
  void runAside(std::function<void()> work, std::function<void()> then, WhileWaiting look) override;

 private:
  struct AsideMailbox;

  const ProgramFolder& folder();
  QWidget* messageBoxOwner() const;

  std::optional<std::string> chosenFolder_;
  std::optional<ProgramFolder> folder_;  // decided on first use, once the application exists
  std::function<void(int)> endHandler_;
  HoverHandler hoverHandler_;
  WindowLookup windowLookup_;
  HelperNetClient net_;
  bool assumedOnline_ = false;
  bool ended_ = false;
  int asideWorkPending_ = 0;
  std::shared_ptr<AsideMailbox> mailbox_;
};

// Whether nobody can see the screen: Qt draws offscreen (or on the minimal platform). Message
// boxes and the browser are then written to standard error, one line each (as
// form/event_lines.h spells them), and the program goes on at once.
bool isHeadless();

// The message box showMessage opens with exec(): the icon of the flags, one OK button. With an
// owner it is centred over the owner and kept above it, the owner's stay-on-top hint included.
std::unique_ptr<QMessageBox> makeMessageBox(const Text& text, int flags, const Text& title, QWidget* owner = nullptr);

}  // namespace vardel
