#pragma once
// Everything outside the form that a handler may reach: message boxes, the browser,
// the program's folder, the network and the end of the program. The windowed program,
// vardel-script and the tests each bring their own.
#include <chrono>
#include <functional>
#include <string>

#include "text/text.h"

namespace vardel {

using Deadline = std::chrono::steady_clock::time_point;

// What the user sees while work runs aside: nothing, or the busy cursor over the program.
enum class WhileWaiting { Unchanged, BusyCursor };

// One mail, composed to the last byte, and the account that sends it.
struct SmtpRequest {
  std::string host;
  int port = 25;
  std::string user;
  std::string password;
  std::string sender;     // envelope sender address
  std::string recipient;  // envelope recipient address
  std::string message;    // the whole message: header lines, blank line, body (CR LF ends)
};

// What became of a GET. Handlers look at ok and body; failure is for the log.
struct HttpResult {
  bool ok = false;      // a complete 2xx answer within the time and size limits
  long status = 0;      // the status the server sent; 0 when none came
  std::string body;     // only of an ok answer; an error page's body is dropped
  std::string failure;  // what failed and why, one line; empty when ok
};

// What became of a mail. Handlers look at ok; failure is for the log.
struct MailResult {
  bool ok = false;      // the server accepted the message
  std::string failure;  // the phase, the server's last reply and libcurl's word; empty when ok
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A message box with one OK button; returns when it is closed. flags is the value the
  // handler passes (0, 16, 48 or 4096); messageBoxStyle() gives the style shown.
  virtual void showMessage(const Text& text, int flags, const Text& title) = 0;
  // Asks the default browser to open the address; the result is not used.
  virtual void openUrl(const Text& address) = 0;
  // The frame colour of every skinned control of the program: 1 blue, 2 olive, 3 silver.
  virtual void setSkinStyle(int style) = 0;
  // The folder the program keeps its files in, as a path of this system (UTF-8 on Linux):
  // beside the program, or the player's data folder when the program is installed.
  virtual std::string programDirectory() = 0;
  // Called before a save writes into programDirectory(): the player's data folder is made on
  // the first save rather than at start.
  virtual void prepareProgramDirectory() {}
  // Reachability as the update check sees it.
  virtual bool isOnline() = 0;
  // Reachability as the feedback window sees it: online and a well-known page answers.
  virtual bool canReachInternet() = 0;
  // A GET that bypasses caches. May be called from a thread other than the GUI's.
  virtual HttpResult httpGet(const std::string& url, Deadline deadline) = 0;
  // Sends one mail, within 10 seconds in all. May be called from a thread other than the GUI's.
  virtual MailResult sendMail(const SmtpRequest& request) = 0;
  // The program ends with this exit code; nothing more is handled after it.
  virtual void programEnded(int code) = 0;
  // Runs work where it cannot hold up the window, then `then` where the handlers run, in
  // that order. work may run on a thread of its own: it may call only the reachability and
  // network calls above and touches no form. Once the program has ended, `then` never runs.
  // Here both run at once, which is how vardel-script and the tests see it. The calls are
  // taken by value for the platforms that keep them past the call.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void runAside(std::function<void()> work, std::function<void()> then, WhileWaiting look) {
    (void)look;
    work();
    then();
  }
  // Gives a button the drawn hover look; colour is 0x00BBGGRR. Only the window draws it.
  virtual void applyHoverEffect(const Text& window, const Text& control, unsigned colour) {
    (void)window;
    (void)control;
    (void)colour;
  }

  // The window whose handler runs: the message boxes shown meanwhile belong to it (modal to
  // it, over it). Program names it around every handler; work run aside hands the one that
  // started it on to its `then`.
  const Text& messageOwner() const { return messageOwner_; }
  void setMessageOwner(const Text& window) { messageOwner_ = window; }

 private:
  Text messageOwner_;
};

}  // namespace vardel
