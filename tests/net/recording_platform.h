/*
 * Each override stores its arguments in a public field or vector, and tests read these afterwards.
 * httpGet and sendMail go on to HttpGet and SendSmtp, so a recorded request is really sent.
 */
#pragma once
// A Platform that notes what the handlers ask of it and goes to the network through the
// program's own clients.
#include <ostream>
#include <string>
#include <vector>

#include "app/platform.h"
#include "net/http_client.h"
#include "net/smtp_client.h"

namespace vardel::testing {

struct ShownMessage {
  Text text;
  int flags;
  Text title;
  // The defaulted equality lets EXPECT_EQ compare whole recorded messages.
  bool operator==(const ShownMessage&) const = default;
};

// googletest finds this overload by argument-dependent lookup and uses it to print a ShownMessage
// in failure output.
inline void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << "{flags " << message.flags << ", title \"" << message.title << "\", text \""
       << message.text << "\"}";
}

class RecordingPlatform : public Platform {
 public:
  void showMessage(const Text& text, int flags, const Text& title) override {
    messages.push_back({text, flags, title});
  }
  void openUrl(const Text& address) override { openedAddresses.push_back(address); }
  void setSkinStyle(int style) override { skinStyle = style; }
  std::string programDirectory() override { return "."; }
  bool isOnline() override { return online; }
  // Both checks read the same online field, so a test switches both with one assignment.
  bool canReachInternet() override { return online; }
  std::string httpGet(const std::string& url, Deadline deadline) override {
    requestedUrls.push_back(url);
    deadlines.push_back(deadline);
    return HttpGet(url, deadline);
  }
  bool sendMail(const SmtpRequest& request) override {
    mailRequests.push_back(request);
    return SendSmtp(request);
  }
  void programEnded(int code) override { endedWith = code; }

  bool online = true;
  int skinStyle = 0;
  // Stays -1 until programEnded is called.
  int endedWith = -1;
  std::vector<ShownMessage> messages;
  std::vector<Text> openedAddresses;
  std::vector<std::string> requestedUrls;
  std::vector<Deadline> deadlines;
  std::vector<SmtpRequest> mailRequests;
};

}  // namespace vardel::testing
