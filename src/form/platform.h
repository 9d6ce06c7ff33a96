#pragma once
// Everything outside the form that a handler may reach: message boxes, the browser,
// the program's folder, the network and the end of the program. The windowed program,
// vardel-script and the tests each bring their own.
#include <chrono>
#include <string>

#include "text/text.h"

namespace vardel {

using Deadline = std::chrono::steady_clock::time_point;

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

class Platform {
 public:
  virtual ~Platform() = default;

  // A message box with one OK button; returns when it is closed. flags is the value the
  // handler passes (0, 16, 48 or 4096); MessageBoxStyle() gives the style shown.
  virtual void showMessage(const Text& text, int flags, const Text& title) = 0;
  // Asks the default browser to open the address; the result is not used.
  virtual void openUrl(const Text& address) = 0;
  // The frame colour of every skinned control of the program: 1 blue, 2 olive, 3 silver.
  virtual void setSkinStyle(int style) = 0;
  // The folder of the running program, as a path of this system (UTF-8 on Linux).
  virtual std::string programDirectory() = 0;
  // Reachability as the update check sees it.
  virtual bool isOnline() = 0;
  // Reachability as the feedback window sees it: online and a well-known page answers.
  virtual bool canReachInternet() = 0;
  // A GET that bypasses caches; the body of a 2xx answer, empty on any failure.
  virtual std::string httpGet(const std::string& url, Deadline deadline) = 0;
  // Sends one mail; true only when the server accepted it.
  virtual bool sendMail(const SmtpRequest& request) = 0;
  // The program ends with this exit code; nothing more is handled after it.
  virtual void programEnded(int code) = 0;
  // Gives a button the drawn hover look; colour is 0x00BBGGRR. Only the window draws it.
  virtual void applyHoverEffect(const Text& window, const Text& control, unsigned colour) {
    (void)window; (void)control; (void)colour;
  }
};

}  // namespace vardel
