#include "net/wire.h"

#include <gtest/gtest.h>

#include <string>

namespace vardel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The fields are compared one at a time, including each mail field, so a failure names the field
// that changed.
void expectSame(const NetRequest& a, const NetRequest& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.url, b.url);
  EXPECT_EQ(a.timeLeft, b.timeLeft);
  EXPECT_EQ(a.mail.host, b.mail.host);
  EXPECT_EQ(a.mail.port, b.mail.port);
  EXPECT_EQ(a.mail.user, b.mail.user);
  EXPECT_EQ(a.mail.password, b.mail.password);
  EXPECT_EQ(a.mail.sender, b.mail.sender);
  EXPECT_EQ(a.mail.recipient, b.mail.recipient);
  EXPECT_EQ(a.mail.message, b.mail.message);
}

TEST(WireTest, EveryRequestComesBackAsItWasWhateverBytesItHolds) {
  // The url holds the comma and colon separators, and the odd time of 9999 ms shows that the exact
  // value survives.
  const NetRequest get{NetRequest::Kind::HttpGet, "http://127.0.0.1:8080/a,b:c", {}, 9999ms};
  // The separators themselves, NUL, GBK bytes and CR LF inside the texts.
  const SmtpRequest mail{"::1", 65535, "u:1,", "p\0w,"s, "a@b", "c@d", "Subject: \xd2\xe2\r\n\r\n5:x,\0\r\n"s};
  // The mail request carries an empty url and a time of 0 ms, so empty and zero fields are
  // round-tripped too.
  const NetRequest send{NetRequest::Kind::SendMail, {}, mail, 0ms};
  for (const NetRequest& request : {get, send}) {
    const std::optional<NetRequest> back = decodeRequest(encodeRequest(request));
    ASSERT_TRUE(back);
    expectSame(*back, request);
  }
}

TEST(WireTest, EveryAnswerComesBackAsItWas) {
  // The s suffix keeps the NUL, and with it the 0xff byte, comma and colon, inside the body.
  const HttpResult fetched{true, 200, "1.0\0\xff,3:"s, ""};
  const HttpResult refused{false, 404, "", "GET http://x/: the server answered 404"};
  for (const HttpResult& result : {fetched, refused}) {
    const std::optional<HttpResult> back = decodeHttpResult(encodeHttpResult(result));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ok, result.ok);
    EXPECT_EQ(back->status, result.status);
    EXPECT_EQ(back->body, result.body);
    EXPECT_EQ(back->failure, result.failure);
  }
  const MailResult lost{false, "mail through smtp://h:25: end of DATA: no answer"};
  const std::optional<MailResult> back = decodeMailResult(encodeMailResult(lost));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->ok);
  EXPECT_EQ(back->failure, lost.failure);
  // A success with an empty failure text round-trips as well.
  EXPECT_TRUE(decodeMailResult(encodeMailResult(MailResult{true, ""}))->ok);
}

TEST(WireTest, AnythingButExactlyOneWellFormedMessageIsRefused) {
  const std::string get = encodeRequest(NetRequest{NetRequest::Kind::HttpGet, "http://h/", {}, 10ms});
  ASSERT_EQ(get, "3:GET,9:http://h/,2:10,");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // A message is accepted only if it is exactly one complete message of a known kind. Its lengths
  // must have no leading zero, no sign and fewer than ten digits. The time must be a non-negative
  // decimal, and a mail needs every field and a port from 1 to 65535.
  const Case requests[] = {
      {"nothing", ""},
      {"an unknown kind", "4:POST,9:http://h/,2:10,"},
      {"cut short", get.substr(0, get.size() - 1)},
      {"a field without its comma", "3:GET,9:http://h/;2:10,"},
      {"a length longer than the rest", "3:GET,99:http://h/,2:10,"},
      {"a length with a leading zero", "3:GET,09:http://h/,2:10,"},
      {"a length with a sign", "+3:GET,9:http://h/,2:10,"},
      {"a length of ten digits", "3:GET,0000000009:http://h/,2:10,"},
      {"a missing time", "3:GET,9:http://h/,"},
      {"a negative time", "3:GET,9:http://h/,3:-10,"},
      {"a time that is no number", "3:GET,9:http://h/,2:1x,"},
      {"bytes after the message", get + "0:,"},
      {"two messages", get + get},
      {"port 0", "4:MAIL,1:h,1:0,1:u,1:p,1:s,1:r,1:m,2:10,"},
      {"port 65536", "4:MAIL,1:h,5:65536,1:u,1:p,1:s,1:r,1:m,2:10,"},
      {"a mail without its message", "4:MAIL,1:h,2:25,1:u,1:p,1:s,1:r,2:10,"},
  };
  for (const Case& c : requests) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(decodeRequest(c.bytes));
  }
  // This mail has port 25 and a message, and it decodes. So each refused mail case above fails
  // only for the one thing it changes.
  EXPECT_TRUE(decodeRequest("4:MAIL,1:h,2:25,1:u,1:p,1:s,1:r,1:m,2:10,"));

  const std::string answer = encodeHttpResult(HttpResult{true, 200, "1", ""});
  // An HTTP answer and a mail answer cannot be read as each other.
  EXPECT_FALSE(decodeMailResult(answer)) << "an HTTP answer is no mail answer";
  EXPECT_FALSE(decodeHttpResult(encodeMailResult(MailResult{true, ""})));
  // The flag here is 2, so the answer is refused.
  EXPECT_FALSE(decodeHttpResult("4:HTTP,1:2,3:200,1:1,0:,")) << "a flag is 0 or 1";
  // An answer missing its last three bytes is refused.
  EXPECT_FALSE(decodeHttpResult(answer.substr(0, answer.size() - 3)));
}

}  // namespace
}  // namespace vardel
