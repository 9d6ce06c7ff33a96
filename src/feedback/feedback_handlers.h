#pragma once
// The events of FeedbackWindow.
#include <string>

#include "addresses.h"
#include "form/form_access.h"
#include "form/platform.h"

namespace vardel {

// Where the feedback mail goes; vardel-script may point it elsewhere.
struct MailServer {
  std::string host = kSmtpHost;
  int port = kSmtpPort;
};

// Whether a mail of the submit button is still on its way.
struct FeedbackSending {
  bool onItsWay = false;
};

// Created: the silver skin for the whole program from now on, and the window on top.
void feedbackWindowCreated(FormAccess& form, Platform& platform);
// Left mouse button pressed in the name box or the mail box: the hint goes, and so does
// whatever was typed.
void clearFeedbackNameBox(FormAccess& form, Platform& platform);
void clearFeedbackMailBox(FormAccess& form, Platform& platform);
// The submit button "提出意见": checks the connection, then the opinion, then mails it to the author.
// The network part runs aside; a click while a mail is on its way does nothing, and a
// window closed meanwhile gets no answer.
void submitFeedback(FormAccess& form, Platform& platform, const MailServer& server, FeedbackSending& sending);
// The return button "返回主程序".
void closeFeedbackWindow(FormAccess& form, Platform& platform);

}  // namespace vardel
