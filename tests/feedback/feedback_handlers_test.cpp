/*
 * Drives the feedback window's handlers against a Form that holds the main and feedback window
 * tables, and a RecordingPlatform that records shown messages and SMTP requests instead of sending
 * them. Each test starts with the main window open, the feedback window open on top of it as a
 * modal, and the platform online. It then calls the handlers (creation, clearing the name and mail
 * boxes, submitting, closing) and checks what was shown, what mail was asked for and what the
 * boxes hold. Recorded mails are parsed back so the tests compare what a reader would see: header
 * lines with their continuations, gb2312 encoded words and the base64 body. One FeedbackSending
 * object is passed to every submit, and the held-aside tests show through it that a click made
 * while a mail is still on its way sends nothing.
 */
#include "feedback/feedback_handlers.h"

#include <gtest/gtest.h>

#include <memory>

#include "addresses.h"
#include "feedback/feedback_mail.h"
#include "feedback/feedback_window_controls.h"
#include "feedback/feedback_window_table.h"
#include "form/form.h"
#include "main_window/main_window_table.h"
#include "support/recording_platform.h"

namespace vardel {
namespace {

using testing::RecordingPlatform;
using testing::ShownMessage;

// Expected messages compare text, flags and title together; kNoNetwork splices kAuthorMailAddress
// into its text, so it follows that constant.
const ShownMessage kThanks{"您珍贵的建议已提交到作者邮箱，希望继续支持我的软件，谢谢！！", 48, "温馨提示："};
const ShownMessage kNotSent{"抱歉，意见未能发送到作者邮箱，请稍后再试！！", 16, "发送失败"};
const ShownMessage kEmptyOpinion{"没写东西，你发个啥劲啊，赶紧写上再发！！！", 0, "提示：意见为空"};
const ShownMessage kNoNetwork{
    Text("抱歉，你的网络未连上或者处于局域网无法发送意见，记住我的邮箱") + kAuthorMailAddress + "，等着你的建议！！", 0,
    "提示：无法连接网络"};

// The mail server the handlers are given; the platform answers in its place.
const MailServer kServer{"127.0.0.1", 2525};

class FeedbackHandlersTest : public ::testing::Test {
 protected:
  // The main window is opened before the feedback modal so that closing the feedback window can be
  // checked to leave the main window open and reachable.
  FeedbackHandlersTest() : form({&mainWindowTable(), &feedbackWindowTable()}) {
    form.openWindow(kMainWindow);
    form.openModal(kFeedbackWindow);
    // Only tests that set this to false take the no-network path.
    platform.online = true;
  }
  Text box(const char* name) const { return form.getText(kFeedbackWindow, name); }
  void type(const char* name, const Text& text) { form.setText(kFeedbackWindow, name, text); }

  Form form;
  RecordingPlatform platform;  // online; takes every mail unless the test says otherwise
  // Shared by every submit in a test; this is what lets a second click see that a mail is still
  // held aside.
  FeedbackSending sending;
};

// What a reader of the mail sees: base64 decoded, line breaks and padding skipped.
std::string decodeBase64(std::string_view text) {
  // Characters outside the alphabet, such as '=' padding and CRLF, are skipped, so a body folded
  // over many lines decodes as one stream.
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0;
  int held = 0;
  for (const char c : text) {
    const std::size_t value = kDigits.find(c);
    if (value == std::string_view::npos) continue;
    // The value is masked to 24 bits; at most 13 pending bits are ever needed (up to 7 left over
    // plus 6 new), so nothing is lost.
    bits = ((bits << 6) | static_cast<unsigned>(value)) & 0xFFFFFFu;
    held += 6;
    // Once 8 bits are pending, the top 8 become a byte. For "Zg==": Z=25 leaves 6 bits held, g=32
    // makes 12 held, and (bits>>4)&0xFF gives 0x66 'f'; the 4 leftover bits are dropped.
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> held) & 0xFFu);
    }
  }
  return bytes;
}

// A header's encoded words, decoded and joined.
Text decodeHeaderWords(const std::string& value) {
  Text decoded;
  const std::string_view opening = "=?gb2312?B?";
  // Each payload between the opening and "?=" is decoded and appended in order, so a subject split
  // over several words reads back as one text. The folding CRLF and space between words are never
  // decoded, because the next search starts after "?=". Every opening is expected to have its
  // closing.
  for (std::size_t start = value.find(opening); start != std::string::npos; start = value.find(opening, start)) {
    start += opening.size();
    const std::size_t end = value.find("?=", start);
    decoded += decodeBase64(value.substr(start, end - start));
    start = end + 2;
  }
  return decoded;
}

// The body starts after the first blank line, and decodeBase64 skips the CRLFs inside it.
Text decodedBody(const std::string& message) { return decodeBase64(message.substr(message.find("\r\n\r\n") + 4)); }

// The header lines of a message, each with its continuation lines.
std::vector<std::pair<std::string, std::string>> headerLines(const std::string& message) {
  // The key is the text before the first ": " and the value is the text after it, with any folded
  // CRLF and space kept inside the value.
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  const std::size_t end = message.find("\r\n\r\n");
  // The last header line's CRLF is the start of the blank line itself, so start moves past end and
  // the loop stops.
  while (start < end) {
    std::size_t lineEnd = message.find("\r\n", start);
    while (lineEnd < end && message[lineEnd + 2] == ' ') lineEnd = message.find("\r\n", lineEnd + 2);
    const std::string line = message.substr(start, lineEnd - start);
    const std::size_t colon = line.find(": ");
    fields.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    start = lineEnd + 2;
  }
  return fields;
}

// Creation acts through the platform as well as the form: it sets the platform's skin style and
// marks the feedback window always on top.
TEST_F(FeedbackHandlersTest, CreationTurnsTheWholeProgramSilverAndKeepsTheWindowOnTop) {
  feedbackWindowCreated(form, platform);
  EXPECT_EQ(platform.skinStyle, 3);
  EXPECT_TRUE(form.isAlwaysOnTop(kFeedbackWindow));
}

// Both boxes start with non-empty text, and each press empties its box whether that text is the
// starting hint or typed; the opinion box starts empty and stays so.
TEST_F(FeedbackHandlersTest, EveryPressEmptiesTheBoxTypedOrNot) {
  // Pairing each box with its handler lets one loop check both.
  const std::pair<const char*, void (*)(FormAccess&, Platform&)> boxes[] = {{kFeedbackNameBox, clearFeedbackNameBox},
                                                                            {kFeedbackMailBox, clearFeedbackMailBox}};
  for (const auto& [name, press] : boxes) {
    SCOPED_TRACE(name);
    EXPECT_NE(box(name), "");
    press(form, platform);
    EXPECT_EQ(box(name), "");
    type(name, "小明");
    press(form, platform);
    EXPECT_EQ(box(name), "");
  }
  EXPECT_EQ(box(kFeedbackOpinionBox), "");
}

// Offline, the no-network message comes even for an empty opinion, so the network check runs
// before the opinion check, and no mail is requested.
TEST_F(FeedbackHandlersTest, WithoutTheInternetNothingIsLookedAtOrSent) {
  platform.online = false;
  // A default MailServer is enough, since no connection is attempted.
  submitFeedback(form, platform, MailServer{}, sending);
  type(kFeedbackOpinionBox, "很好用");
  submitFeedback(form, platform, MailServer{}, sending);
  EXPECT_EQ(platform.messages, (std::vector<ShownMessage>{kNoNetwork, kNoNetwork}));
  EXPECT_TRUE(platform.mailRequests.empty());
}

// Online with an empty opinion, only the empty-opinion message appears and no request is made.
TEST_F(FeedbackHandlersTest, AnEmptyOpinionMakesNoConnection) {
  submitFeedback(form, platform, kServer, sending);
  EXPECT_EQ(platform.messages, std::vector<ShownMessage>{kEmptyOpinion});
  EXPECT_TRUE(platform.mailRequests.empty());
}

TEST_F(FeedbackHandlersTest, TheMailArrivesAsTheBoxesSayAndIsThanked) {
  type(kFeedbackOpinionBox, "希望增加更多英雄");
  submitFeedback(form, platform, kServer, sending);

  EXPECT_EQ(platform.messages, std::vector<ShownMessage>{kThanks});
  ASSERT_EQ(platform.mailRequests.size(), 1u);
  const SmtpRequest& request = platform.mailRequests[0];
  EXPECT_EQ(request.host, kServer.host);
  EXPECT_EQ(request.port, kServer.port);
  EXPECT_EQ(request.user, kSmtpUser);
  EXPECT_EQ(request.password, kSmtpPassword);
  EXPECT_EQ(request.sender, kSenderAddress);
  EXPECT_EQ(request.recipient, kAuthorMailAddress);

  // The fields are checked by position, so their order in the message is part of what is tested.
  const auto headers = headerLines(request.message);
  // Nobody clicked into the name and mail boxes: their hints go with the mail.
  EXPECT_EQ(decodeHeaderWords(headers.at(2).second), "请填写您的称呼对您提出的建议");
  EXPECT_EQ(decodedBody(request.message), " Vardel鉴定软件的反馈请填写您的邮箱，具体内容如下希望增加更多英雄");
  const char* names[] = {"From",         "To",           "Subject",
                         "Date",         "Message-ID",   "Reply-To",
                         "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
  ASSERT_EQ(headers.size(), std::size(names));
  for (std::size_t i = 0; i < headers.size(); ++i) EXPECT_EQ(headers[i].first, names[i]);
  EXPECT_EQ(headers[0].second, kSenderAddress);
  EXPECT_EQ(headers[1].second, kAuthorMailAddress);
  // The subject must begin with an encoded word, not plain text.
  EXPECT_EQ(headers[2].second.rfind("=?gb2312?B?", 0), 0u);
  // The first 26 characters of a date line are "Thu, 01 Jan 1970 00:00:00 ", so substr(26) leaves
  // the 5-character offset, such as "+0800". Comparing only that keeps the test independent of the
  // clock.
  const std::string offset = formatMailDate({0, currentMailTime().utcOffsetMinutes}).substr(26);
  EXPECT_EQ(headers[3].second.substr(headers[3].second.size() - 5), offset);
  // The domain keeps its '@', so the Message-ID must end in "@domain>".
  const std::string senderDomain = std::string(kSenderAddress).substr(std::string(kSenderAddress).find('@'));
  EXPECT_TRUE(headers[4].second.starts_with("<")) << headers[4].second;
  EXPECT_TRUE(headers[4].second.ends_with(senderDomain + ">")) << headers[4].second;
  EXPECT_EQ(headers[5].second, kSenderAddress);
  EXPECT_EQ(headers[6].second, "1.0");
  EXPECT_EQ(headers[7].second, "text/plain; charset=\"gb2312\"");
  EXPECT_EQ(headers[8].second, "base64");

  // Submitting leaves the boxes as they were, the hints included.
  EXPECT_EQ(box(kFeedbackNameBox), "请填写您的称呼");
  EXPECT_EQ(box(kFeedbackOpinionBox), "希望增加更多英雄");
}

// Two quick clicks give two mails and two thanks, and an opinion of only spaces counts as not
// empty.
TEST_F(FeedbackHandlersTest, EveryClickSendsOneMoreMailAndSpacesAreAnOpinion) {
  clearFeedbackNameBox(form, platform);
  type(kFeedbackNameBox, "小明");
  clearFeedbackMailBox(form, platform);
  type(kFeedbackMailBox, "xm@example.org");
  type(kFeedbackOpinionBox, "   ");
  submitFeedback(form, platform, kServer, sending);
  submitFeedback(form, platform, kServer, sending);

  EXPECT_EQ(platform.messages, (std::vector<ShownMessage>{kThanks, kThanks}));
  const auto& mails = platform.mailRequests;
  ASSERT_EQ(mails.size(), 2u);
  for (const SmtpRequest& mail : mails) {
    EXPECT_EQ(decodeHeaderWords(headerLines(mail.message).at(2).second), "小明对您提出的建议");
    EXPECT_EQ(decodedBody(mail.message), " Vardel鉴定软件的反馈xm@example.org，具体内容如下   ");
  }
  // The whole Message-ID field pairs must differ between the two mails.
  EXPECT_NE(headerLines(mails[0].message)[4], headerLines(mails[1].message)[4]) << "one Message-ID each";
}

TEST_F(FeedbackHandlersTest, ALongNameIsFoldedInto76CharacterLinesAndReadsBackTheSame) {
  const Text name = "一个很长的名字一个很长的名字一个很长的名字一个很长的名字x";
  type(kFeedbackNameBox, name);
  type(kFeedbackOpinionBox, "意见");
  submitFeedback(form, platform, kServer, sending);

  ASSERT_EQ(platform.mailRequests.size(), 1u);
  const std::string& message = platform.mailRequests[0].message;
  EXPECT_EQ(decodeHeaderWords(headerLines(message).at(2).second), name + "对您提出的建议");
  const std::string header = message.substr(0, message.find("\r\n\r\n"));
  // A folded subject goes on in a new encoded word after CRLF and a space.
  EXPECT_NE(header.find("\r\n =?gb2312?B?"), std::string::npos) << "the subject is folded";
  std::size_t start = 0;
  // Each header line, measured up to its CRLF, stays within 76 characters.
  for (std::size_t end; (end = header.find("\r\n", start)) != std::string::npos; start = end + 2)
    EXPECT_LE(end - start, 76u) << header.substr(start, end - start);
  // The last header line has no CRLF inside this substring, so it is checked separately.
  EXPECT_LE(header.size() - start, 76u);
}

// A refused mail still records one request per click, and each click shows the not-sent message.
TEST_F(FeedbackHandlersTest, AMailTheServerDidNotTakeIsNotThanked) {
  platform.mailAccepted = false;
  type(kFeedbackOpinionBox, "意见");
  submitFeedback(form, platform, kServer, sending);
  submitFeedback(form, platform, kServer, sending);
  EXPECT_EQ(platform.messages, (std::vector<ShownMessage>{kNotSent, kNotSent}));
  EXPECT_EQ(platform.mailRequests.size(), 2u);
}

// The window sends aside: here the platform holds the network part until the test lets it go.
TEST_F(FeedbackHandlersTest, WhileAMailIsOnItsWayAClickSendsNothingAndTheAnswerComesOnce) {
  // A separate platform with holdAsideWork keeps the network part waiting until finishAsideWork
  // runs it.
  RecordingPlatform aside;
  aside.online = true;
  aside.holdAsideWork = true;
  type(kFeedbackOpinionBox, "第一封");
  submitFeedback(form, aside, MailServer{}, sending);
  type(kFeedbackOpinionBox, "第二封");
  // The second click, made while the first mail is held, adds no work.
  submitFeedback(form, aside, MailServer{}, sending);
  ASSERT_EQ(aside.heldAsideWork.size(), 1u);
  EXPECT_EQ(aside.heldAsideWork[0].look, WhileWaiting::BusyCursor);
  EXPECT_TRUE(aside.messages.empty());
  EXPECT_TRUE(aside.mailRequests.empty());

  // Only now does the held mail go out and the single answer appear.
  aside.finishAsideWork();
  EXPECT_EQ(aside.messages, std::vector<ShownMessage>{kThanks});
  ASSERT_EQ(aside.mailRequests.size(), 1u);
  // What the box held at the click went, not what was typed while it was on its way.
  EXPECT_NE(aside.mailRequests[0].message.find(base64Encode(feedbackBody(box(kFeedbackMailBox), "第一封"))),
            std::string::npos);

  // With the first mail answered, this click is expected to hold one new piece of work rather than
  // be ignored.
  submitFeedback(form, aside, MailServer{}, sending);
  EXPECT_EQ(aside.heldAsideWork.size(), 1u) << "once answered, the next click sends again";
}

// The window's own answers go with it; a mail that did not go out is told on the main window.
TEST_F(FeedbackHandlersTest, AWindowClosedWhileItsMailIsOnItsWayIsToldOnlyOfAMailNotSent) {
  struct Case {
    const char* what;
    bool online;
    bool accepted;
    Text opinion;
    std::vector<ShownMessage> told;
  };
  // With the window closed, a no-network case is told as not sent rather than with the no-network
  // message. Success and an empty opinion tell nothing at all.
  const Case cases[] = {
      {"sent", true, true, "意见", {}},
      {"refused", true, false, "意见", {kNotSent}},
      {"no network", false, true, "意见", {kNotSent}},
      {"no opinion", true, true, "", {}},
  };
  // One platform serves every case, so mailRequests adds up: only "sent" and "refused" reach the
  // server, which gives the 2 checked at the end.
  RecordingPlatform aside;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.openModal(kFeedbackWindow);
    aside.holdAsideWork = true;
    aside.online = c.online;
    aside.mailAccepted = c.accepted;
    aside.messages.clear();
    aside.messageOwners.clear();
    aside.setMessageOwner(kFeedbackWindow);  // as when the window's button runs the handler
    type(kFeedbackOpinionBox, c.opinion);
    submitFeedback(form, aside, MailServer{}, sending);
    // The owner is reset before closing, so any later message cannot borrow the closed window as
    // its owner.
    aside.setMessageOwner("");
    closeFeedbackWindow(form, aside);
    aside.finishAsideWork();
    EXPECT_EQ(aside.messages, c.told);
    // Every message that is told belongs to the main window.
    EXPECT_EQ(aside.messageOwners, std::vector<Text>(c.told.size(), kMainWindow));
  }
  EXPECT_EQ(aside.mailRequests.size(), 2u);
}

// Closing hides only the feedback window; the main window stays open and can be reached again.
TEST_F(FeedbackHandlersTest, ReturningClosesTheWindow) {
  closeFeedbackWindow(form, platform);
  EXPECT_FALSE(form.window(kFeedbackWindow).open);
  EXPECT_TRUE(form.window(kMainWindow).open);
  EXPECT_TRUE(form.isReachable(kMainWindow));
}

}  // namespace
}  // namespace vardel
