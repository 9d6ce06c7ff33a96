#pragma once
// The windowed program's side of Platform: Qt message boxes, the desktop's browser, the
// application style sheet, and the network calls of src/net.
#include <functional>
#include <memory>
#include <optional>

#include "form/platform.h"
#include "form/program_folder.h"
#include "net/net_services.h"

class QMessageBox;

namespace vardel {

class QtPlatform : public Platform {
 public:
  // Without a chosen folder (--dir) the files go where ProgramFolderOfThisProcess says, the
  // portable folder being the program's own.
  explicit QtPlatform(std::optional<std::string> chosenFolder = std::nullopt);

  // What happens when the program ends; by default the event loops end with the code.
  void setEndHandler(std::function<void(int code)> handler) { endHandler_ = std::move(handler); }
  // The view's widgets give the hover effect its buttons, so the window side supplies it.
  using HoverHandler = std::function<void(const Text& window, const Text& control, unsigned colour)>;
  void setHoverHandler(HoverHandler handler) { hoverHandler_ = std::move(handler); }
  void applyHoverEffect(const Text& window, const Text& control, unsigned colour) override {
    if (hoverHandler_) hoverHandler_(window, control, colour);
  }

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

 private:
  const ProgramFolder& folder();

  std::optional<std::string> chosenFolder_;
  std::optional<ProgramFolder> folder_;  // decided on first use, once the application exists
  std::function<void(int)> endHandler_;
  HoverHandler hoverHandler_;
  const NetServices net_;
};

// Whether nobody can see the screen: Qt draws offscreen (or on the minimal platform). Message
// boxes and the browser are then written to standard error, one line each (as
// form/event_lines.h spells them), and the program goes on at once.
bool IsHeadless();

// The message box showMessage opens with exec(): the icon of the flags, one OK button.
std::unique_ptr<QMessageBox> MakeMessageBox(const Text& text, int flags, const Text& title);

}  // namespace vardel
