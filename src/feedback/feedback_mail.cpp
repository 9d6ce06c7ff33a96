/*
 * Builds the pieces of the feedback mail: the current time and local UTC offset, the Date line, a
 * random Message-ID, the subject and body texts, and the whole message. composeMail joins them
 * into headers and a body. The subject becomes base64 encoded words labelled gb2312, split only
 * between characters, and the body becomes base64 cut into fixed-length lines. Character
 * boundaries follow GBK lead bytes, 0x81 to 0xFE, each taking the next byte as its pair.
 */
#include "feedback/feedback_mail.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace vardel {
namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 13 groups of three bytes give 52 base64 characters: "Subject: " and the word's 13 other
// characters make 74, the most whole groups that fit a line of 76.
constexpr std::size_t kBytesPerWord = 39;
// Body lines of base64 are cut at this length, each followed by CRLF; 100 encoded characters give
// lines of 76 and 24.
constexpr std::size_t kBodyLineLength = 76;

bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The length of the character that starts at position: two bytes for a lead byte with
// its trail byte, one otherwise.
std::size_t characterLength(std::string_view text, std::size_t position) {
  // A lead byte in the last position counts as a single byte, so the pair test never reads past
  // the end.
  const bool pair = isGbkLeadByte(static_cast<unsigned char>(text[position])) && position + 1 < text.size();
  return pair ? 2 : 1;
}

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct CivilDate {
  std::int64_t year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// The proleptic Gregorian date of a day counted from 1970-01-01 (H. Hinnant's algorithm).
CivilDate civilFromDays(std::int64_t days) {
  // Shifts the count so that the day-of-era arithmetic below counts years from 1 March, which puts
  // any leap day at the end of a shifted year.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  // Month index 0 is March, so indices 10 and 11 are January and February of the next civil year,
  // hence the +1 added to the year.
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Rounds toward minus infinity, unlike /, so moments before 1970 land on the earlier day. For
// example, -1 second gives day -1 and second of day 86399.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

// tm_gmtoff is the local offset east of UTC in seconds; dividing by 60 turns 28800 into 480
// minutes.
MailTime currentMailTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {static_cast<std::int64_t>(now), static_cast<int>(local.tm_gmtoff / 60)};
}

// Works in groups of three bytes, padding a short last group with zero bytes. k <= count keeps
// count + 1 characters and turns the rest into '='. For example, two leftover bytes give three
// characters and one '='.
std::string base64Encode(std::string_view bytes) {
  std::string encoded;
  encoded.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0;
      group = (group << 8) | byte;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      encoded += k <= count ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return encoded;
}

// Each word takes as many whole characters as fit in kBytesPerWord bytes, so no two-byte character
// is split across words. Every word after the first starts on a folded header line. For example,
// twenty two-byte characters (40 bytes) give a word of 19 characters and a word of 1.
std::string encodeHeaderWords(const Text& text) {
  std::string words;
  std::size_t start = 0;
  do {
    std::size_t end = start;
    while (end < text.size() && end + characterLength(text, end) - start <= kBytesPerWord) {
      end += characterLength(text, end);
    }
    if (start != 0) words += "\r\n ";
    words += "=?gb2312?B?" + base64Encode(std::string_view(text).substr(start, end - start)) + "?=";
    start = end;
  } while (start < text.size());
  return words;
}

std::string formatMailDate(const MailTime& time) {
  // Adding the offset first makes the date and time below local, matching the offset printed at
  // the end of the line.
  const std::int64_t local = time.unixSeconds + std::int64_t{time.utcOffsetMinutes} * 60;
  const std::int64_t days = floorDivide(local, 86400);
  const std::int64_t secondOfDay = local - days * 86400;
  const CivilDate date = civilFromDays(days);
  // days + 4 is negative before 1970, so the second +7 and % bring the result back into 0 to 6.
  const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // day 0 was a Thursday
  const int offset = std::abs(time.utcOffsetMinutes);
  char line[64];
  // The offset prints as sign, hours and minutes; 480 becomes +0800 and -330 becomes -0530.
  std::snprintf(line, sizeof line, "%s, %02d %s %04lld %02d:%02d:%02d %c%02d%02d", kWeekdays[weekday], date.day,
                kMonths[date.month - 1], static_cast<long long>(date.year), static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return line;
}

// The domain is whatever follows the last '@' of the sender, or localhost when there is none. 64
// random bits and the send time in seconds form the left part.
std::string newMessageId(const std::string& fromAddress, const MailTime& time) {
  const std::size_t at = fromAddress.rfind('@');
  const std::string domain = at == std::string::npos ? "localhost" : fromAddress.substr(at + 1);
  std::random_device source;
  // Each random_device draw is an unsigned int. With 32-bit ints, shifting the first into the high
  // half and xoring the second fills all 64 bits.
  const std::uint64_t random = (std::uint64_t{source()} << 32) ^ source();
  char unique[64];
  std::snprintf(unique, sizeof unique, "%016llx.%lld", static_cast<unsigned long long>(random),
                static_cast<long long>(time.unixSeconds));
  return "<" + std::string(unique) + "@" + domain + ">";
}

Text feedbackSubject(const Text& name) { return name + "对您提出的建议"; }

Text feedbackBody(const Text& mailAddress, const Text& opinion) {
  return " Vardel鉴定软件的反馈" + mailAddress + "，具体内容如下" + opinion;
}

// Reply-To repeats the sender. The empty line after the headers separates them from the base64
// body.
std::string composeMail(const MailMessage& mail) {
  std::string message;
  message += "From: " + mail.from + "\r\n";
  message += "To: " + mail.to + "\r\n";
  message += "Subject: " + encodeHeaderWords(mail.subject) + "\r\n";
  message += "Date: " + formatMailDate(mail.time) + "\r\n";
  message += "Message-ID: " + mail.messageId + "\r\n";
  message += "Reply-To: " + mail.from + "\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "Content-Type: text/plain; charset=\"gb2312\"\r\n";
  message += "Content-Transfer-Encoding: base64\r\n";
  message += "\r\n";
  const std::string body = base64Encode(mail.body);
  for (std::size_t i = 0; i < body.size(); i += kBodyLineLength) {
    message += body.substr(i, kBodyLineLength) + "\r\n";
  }
  return message;
}

}  // namespace vardel
