#include "feedback/feedback_handlers.h"

#include <memory>

#include "feedback/feedback_mail.h"
#include "feedback/feedback_window_controls.h"
#include "form/message_box.h"

namespace vardel {
namespace {

constexpr int kSilverSkin = 3;
constexpr const char* kNotSentText = "抱歉，意见未能发送到作者邮箱，请稍后再试！！";
constexpr const char* kNotSentTitle = "发送失败";

}  // namespace

void feedbackWindowCreated(FormAccess& form, Platform& platform) {
  platform.setSkinStyle(kSilverSkin);
  form.setAlwaysOnTop(kFeedbackWindow, true);
}

void clearFeedbackNameBox(FormAccess& form, Platform&) { form.setText(kFeedbackWindow, kFeedbackNameBox, ""); }

void clearFeedbackMailBox(FormAccess& form, Platform&) { form.setText(kFeedbackWindow, kFeedbackMailBox, ""); }

void submitFeedback(FormAccess& form, Platform& platform, const MailServer& server, FeedbackSending& sending) {
  // One mail at a time: a click while one is on its way sends nothing.
  if (sending.onItsWay) return;
  // The boxes as they are at the click go into the mail, whatever is typed meanwhile.
  const Text name = form.getText(kFeedbackWindow, kFeedbackNameBox);
  const Text mailAddress = form.getText(kFeedbackWindow, kFeedbackMailBox);
  const Text opinion = form.getText(kFeedbackWindow, kFeedbackOpinionBox);
  struct Outcome {
    bool reachable = false;
    bool sent = false;
  };
  auto outcome = std::make_shared<Outcome>();
  sending.onItsWay = true;
  platform.runAside(
      [&platform, server, name, mailAddress, opinion, outcome] {
        outcome->reachable = platform.canReachInternet();
        if (!outcome->reachable || opinion.empty()) return;
        const MailTime now = currentMailTime();
        const MailMessage mail{
            kSenderAddress,
            kAuthorMailAddress,
            feedbackSubject(name),
            feedbackBody(mailAddress, opinion),
            now,
            newMessageId(kSenderAddress, now),
        };
        outcome->sent = platform
                            .sendMail(SmtpRequest{server.host, server.port, kSmtpUser, kSmtpPassword, kSenderAddress,
                                                  kAuthorMailAddress, composeMail(mail)})
                            .ok;
      },
      [&form, &platform, &sending, opinion, outcome] {
        sending.onItsWay = false;
        // Closed while the mail was on its way: the answer goes with the window, but a mail that
        // did not go out is still told, on the main window, lest the player think it went.
        if (!form.isOpen(kFeedbackWindow)) {
          if (!opinion.empty() && !outcome->sent)
            showMessageOver(platform, kMainWindow, kNotSentText, kErrorIcon, kNotSentTitle);
          return;
        }
        if (!outcome->reachable) {
          ShowMessage(platform,
                      Text("抱歉，你的网络未连上或者处于局域网无法发送意见，记住我的邮箱") + kAuthorMailAddress +
                          "，等着你的建议！！",
                      kPlainMessage, "提示：无法连接网络");
        } else if (opinion.empty()) {
          ShowMessage(platform, "没写东西，你发个啥劲啊，赶紧写上再发！！！", kPlainMessage, "提示：意见为空");
        } else if (outcome->sent) {
          // The thanks are only for a mail the server took; anything else is told as it is.
          ShowMessage(platform, "您珍贵的建议已提交到作者邮箱，希望继续支持我的软件，谢谢！！", kWarningIcon,
                      "温馨提示：");
        } else {
          ShowMessage(platform, kNotSentText, kErrorIcon, kNotSentTitle);
        }
      },
      WhileWaiting::BusyCursor);
}

void closeFeedbackWindow(FormAccess& form, Platform&) {
  form.closeWindow(kFeedbackWindow);
  form.setVisible(kMainWindow, "", true);
}

}  // namespace vardel
