#pragma once
// The feedback mail, composed to the last byte before it is handed to the SMTP client:
// header lines, a blank line, and the GBK body in base64.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vardel {

// The moment a mail is written: seconds since 1970-01-01 UTC, and the local clock's
// distance from UTC in minutes (480 for Beijing time).
struct MailTime {
  std::int64_t unixSeconds = 0;
  int utcOffsetMinutes = 0;
};

// Now, with this computer's offset.
MailTime currentMailTime();

// RFC 4648 base64 with padding, on one line.
std::string base64Encode(std::string_view bytes);

// The text as RFC 2047 words "=?gb2312?B?...?=" of at most 39 bytes (52 base64 characters)
// each, a two-byte GBK character never split between words; words after the first go on
// continuation lines (CR LF and a space before each). So every line of the field stays within
// 76 characters, the first one after a field name as long as "Subject: " too.
std::string encodeHeaderWords(const Text& text);

// "Tue, 12 May 2009 08:30:00 +0800": the local time and its offset.
std::string formatMailDate(const MailTime& time);

// The subject and body as the feedback window writes them from its three boxes.
Text feedbackSubject(const Text& name);
Text feedbackBody(const Text& mailAddress, const Text& opinion);

// A new "<RANDOM.SECONDS@DOMAIN>" for a mail from the address, DOMAIN taken from it: 64
// random bits make two mails' identifiers differ even within one second.
std::string newMessageId(const std::string& fromAddress, const MailTime& time);

struct MailMessage {
  std::string from;  // also the reply address
  std::string to;
  Text subject;
  Text body;
  MailTime time;
  std::string messageId;  // with its angle brackets
};

// From, To, Subject, Date, Message-ID, Reply-To, MIME-Version and a plain-text content in
// gb2312, the body in base64 lines of 76 characters; every line ends with CR LF.
std::string composeMail(const MailMessage& mail);

}  // namespace vardel
