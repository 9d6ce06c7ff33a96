/*
 * Checks the mail-building functions one at a time: base64 encoding, gb2312 encoded-word subjects
 * folded to 76-character lines, dates with the local offset, Message-IDs, the feedback subject and
 * body texts, and composeMail's whole message. Results are read back with a local base64 decoder
 * and splitter, so the tests check what a mail reader would recover and not only the literal
 * strings.
 */
#include "feedback/feedback_mail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace vardel {
namespace {

// bits is never masked; a uint32 shift drops its high bits, and only the 8 bits just above count
// are read, so long inputs still decode.
std::string base64Decode(std::string_view text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const std::size_t value = alphabet.find(c);
    if (value == std::string::npos) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

// Always returns one more part than the separators found: empty text gives one empty part, and a
// trailing separator gives a trailing empty part.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Whether the bytes end inside a two-byte GBK character.
bool endsWithALoneLeadByte(const std::string& bytes) {
  // Walks from the start so pairs stay aligned: a byte in 0x81..0xFE opens a two-byte character
  // and skips its trail. For 0xB6 0xD4 0xC4, i goes 0 to 2, and 0xC4 is then last, so the result
  // is true.
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x81 && byte <= 0xFE) {
      if (i + 1 == bytes.size()) return true;
      i += 2;
    } else {
      i += 1;
    }
  }
  return false;
}

// The last case is built with an explicit length of 4, so its zero byte is kept, and it covers
// bytes at and above 0x80.
TEST(Base64Test, EncodesTheStandardVectorsAndEveryByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFF\xFE\x00\x80", 4), "//4AgA=="},
  };
  for (const auto& [bytes, encoded] : cases) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(base64Encode(bytes), encoded);
  }
}

TEST(HeaderWordsTest, EveryLineFits76CharactersAndNoCharacterIsSplit) {
  const std::string chinese = "请填写您的称呼对您提出的建议";  // GBK: two bytes a character
  // The cases sit around a 39-byte limit per word: one word, one byte over, and two-byte
  // characters landing on the boundary.
  const std::string cases[] = {
      "a",
      std::string(39, 'a'),  // just one word
      std::string(40, 'a'),  // one byte more: a second word
      chinese,
      chinese + chinese + chinese,  // a character straddles byte 39
      std::string(38, 'b') + "对您",
      chinese + std::string(200, 'z') + chinese,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const std::string encoded = encodeHeaderWords(text);
    // The "Subject: " prefix is added so the first line's length counts the field name too.
    for (const std::string& line : split("Subject: " + encoded, "\r\n")) {
      EXPECT_LE(line.size(), 76u) << line;
    }
    std::string decoded;
    const std::vector<std::string> words = split(encoded, "\r\n ");
    for (const std::string& word : words) {
      ASSERT_EQ(word.rfind("=?gb2312?B?", 0), 0u) << word;
      ASSERT_EQ(word.substr(word.size() - 2), "?=") << word;
      // 11 characters of opening and 2 of closing are stripped, 13 in all.
      const std::string payload = word.substr(11, word.size() - 13);
      EXPECT_EQ(payload.find_first_of(" \r\n?"), std::string::npos);
      const std::string bytes = base64Decode(payload);
      EXPECT_FALSE(endsWithALoneLeadByte(bytes)) << "a character split between words";
      // As full as the limit allows: short of 39 bytes only by a character that did not fit.
      if (&word != &words.back()) {
        // Every word but the last must hold at least 38 bytes: 39, or one less when a two-byte
        // character did not fit.
        EXPECT_GE(bytes.size(), 38u);
      }
      decoded += bytes;
    }
    EXPECT_EQ(decoded, text);
  }
}

TEST(MailDateTest, WritesTheLocalTimeWithItsOffset) {
  // Expected lines as Python's email.utils.format_datetime writes them.
  struct Case {
    // The time is Unix seconds plus the local offset in minutes. For {1242088200, 480} the UTC
    // time 00:30 becomes 08:30 +0800, and with -300 it becomes 19:30 on the previous day.
    MailTime time;
    const char* line;
  };
  const Case cases[] = {
      {{0, 0}, "Thu, 01 Jan 1970 00:00:00 +0000"},
      {{1242088200, 480}, "Tue, 12 May 2009 08:30:00 +0800"},
      {{1242088200, -300}, "Mon, 11 May 2009 19:30:00 -0500"},
      {{951865200, 60}, "Wed, 01 Mar 2000 00:00:00 +0100"},
      {{-1, 0}, "Wed, 31 Dec 1969 23:59:59 +0000"},
      {{1709164800, -90}, "Wed, 28 Feb 2024 22:30:00 -0130"},
      {{4102444799, 840}, "Fri, 01 Jan 2100 13:59:59 +1400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(formatMailDate(c.time), c.line);
  }
}

// POSIX TZ strings invert the sign, so "CST-8" is 480 minutes east and "EST5" is 300 minutes west.
TEST(MailDateTest, TheCurrentTimeCarriesThisComputersOffset) {
  const char* saved = std::getenv("TZ");
  const std::string savedZone = saved ? saved : "";
  const std::pair<const char*, int> zones[] = {{"CST-8", 480}, {"EST5", -300}, {"UTC0", 0}};
  for (const auto& [zone, offset] : zones) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    const MailTime now = currentMailTime();
    EXPECT_EQ(now.utcOffsetMinutes, offset);
    EXPECT_NEAR(static_cast<double>(now.unixSeconds), static_cast<double>(std::time(nullptr)), 2.0);
  }
  // The caller's TZ is put back, or removed if there was none, so later tests see the original
  // zone.
  if (saved) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(MessageIdTest, TheSendersDomainAndADifferentIdEachTime) {
  const MailTime time{1242088200, 480};
  const std::string first = newMessageId("sender@mail.example.net", time);
  EXPECT_TRUE(first.starts_with("<")) << first;
  EXPECT_TRUE(first.ends_with(".1242088200@mail.example.net>")) << first;
  // The first character from the set after the opening '<' must be the '@', so the local part
  // holds none of them.
  EXPECT_EQ(first.find_first_of(" \r\n\"()<>@", 1), first.find('@')) << first;
  // The same sender and time must still give a new ID.
  EXPECT_NE(newMessageId("sender@mail.example.net", time), first);
}

TEST(FeedbackTextsTest, JoinTheBoxesWithoutSeparators) {
  EXPECT_EQ(feedbackSubject("请填写您的称呼"), "请填写您的称呼对您提出的建议");
  EXPECT_EQ(feedbackBody("请填写您的邮箱", "  "), " Vardel鉴定软件的反馈请填写您的邮箱，具体内容如下  ");
}

TEST(ComposeMailTest, WritesTheHeadersThenTheBodyInBase64Lines) {
  const MailMessage mail{"sender@mail.example.net",
                         "author@vardel.example.com",
                         feedbackSubject("一个很长的名字一个很长的名字一个很长的名字"),
                         feedbackBody("me@example.org", std::string(100, 'x') + "\r\n好用"),
                         {1242088200, 480},
                         "<0123456789abcdef.1242088200@mail.example.net>"};
  const std::string message = composeMail(mail);
  const std::size_t blank = message.find("\r\n\r\n");
  ASSERT_NE(blank, std::string::npos);
  // blank + 2 keeps the CRLF that ends the last header line, matching the expected text.
  const std::string header = message.substr(0, blank + 2);
  EXPECT_EQ(header,
            "From: sender@mail.example.net\r\n"
            "To: author@vardel.example.com\r\n"
            "Subject: " +
                encodeHeaderWords(mail.subject) +
                "\r\n"
                "Date: Tue, 12 May 2009 08:30:00 +0800\r\n"
                "Message-ID: <0123456789abcdef.1242088200@mail.example.net>\r\n"
                "Reply-To: sender@mail.example.net\r\n"
                "MIME-Version: 1.0\r\n"
                "Content-Type: text/plain; charset=\"gb2312\"\r\n"
                "Content-Transfer-Encoding: base64\r\n");
  EXPECT_NE(header.find("\r\n =?gb2312?B?"), std::string::npos) << "a long subject is folded";

  const std::string body = message.substr(blank + 4);
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body.substr(body.size() - 2), "\r\n");
  std::vector<std::string> lines = split(body.substr(0, body.size() - 2), "\r\n");
  ASSERT_GE(lines.size(), 2u);
  // Every body line except the last is exactly 76 characters, and the last may be shorter.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 76u);
  EXPECT_LE(lines.back().size(), 76u);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(base64Decode(joined), mail.body);
}

}  // namespace
}  // namespace vardel
