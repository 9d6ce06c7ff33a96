#include "text/gbk.h"

#include <iconv.h>

namespace vardel {
namespace {

constexpr const char* kGbkEncoding = "CP936";
constexpr const char* kUtf8Encoding = "UTF-8";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// One conversion direction, opened once per thread: iconv descriptors keep state and must
// not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or false when any of it cannot be.
  bool convert(std::string_view input, std::string& output) {
    if (!valid()) return false;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
    if (inLeft != 0) return false;
    output.assign(buffer, static_cast<std::size_t>(out - buffer));
    return true;
  }

 private:
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle_;
};

Converter& GbkToUtf8Converter() {
  thread_local Converter converter(kUtf8Encoding, kGbkEncoding);
  return converter;
}

Converter& Utf8ToGbkConverter() {
  thread_local Converter converter(kGbkEncoding, kUtf8Encoding);
  return converter;
}

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
// The second byte's range excludes overlong forms, surrogates and values beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
  struct LeadRange {
    unsigned char first, last;
    std::size_t length;
    unsigned char secondMin, secondMax;
  };
  static constexpr LeadRange kLeads[] = {
      {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
      {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
      {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  const auto lead = static_cast<unsigned char>(text[0]);
  for (const LeadRange& range : kLeads) {
    if (lead < range.first || lead > range.last) continue;
    if (text.size() < range.length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < range.secondMin || second > range.secondMax) return 0;
    for (std::size_t k = 2; k < range.length; ++k) {
      if (!IsContinuation(static_cast<unsigned char>(text[k]))) return 0;
    }
    return range.length;
  }
  return 0;
}

}  // namespace

bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

bool IsGbkTrailByte(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE); }

std::size_t GbkCharLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() >= 2 && IsGbkLeadByte(static_cast<unsigned char>(text[0])) &&
      IsGbkTrailByte(static_cast<unsigned char>(text[1]))) {
    return 2;
  }
  return 1;
}

bool GbkCharToUtf8(std::string_view character, std::string& out) {
  if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
    out.push_back(character[0]);
    return true;
  }
  // A single byte of 0x80 or more is never a character here, even where a table maps 0x80
  // to the euro sign.
  if (character.size() != 2 || GbkCharLength(character) != 2) return false;
  std::string converted;
  if (!GbkToUtf8Converter().convert(character, converted) || converted.empty()) return false;
  out += converted;
  return true;
}

std::string GbkToUtf8(std::string_view gbk) {
  std::string utf8;
  utf8.reserve(gbk.size() * 3 / 2);
  while (!gbk.empty()) {
    const std::size_t length = GbkCharLength(gbk);
    if (!GbkCharToUtf8(gbk.substr(0, length), utf8)) utf8 += kReplacement;
    gbk.remove_prefix(length);
  }
  return utf8;
}

Text Utf8ToGbk(std::string_view utf8) {
  Text gbk;
  gbk.reserve(utf8.size());
  std::string converted;
  while (!utf8.empty()) {
    if (static_cast<unsigned char>(utf8[0]) < 0x80) {
      gbk.push_back(utf8[0]);
      utf8.remove_prefix(1);
      continue;
    }
    const std::size_t length = Utf8SequenceLength(utf8);
    if (length == 0) {
      gbk.push_back('?');
      utf8.remove_prefix(1);
      continue;
    }
    // Only a full two-byte character counts: the converter also turns the euro sign into a
    // lone 0x80 and swallows some characters without a trace.
    if (Utf8ToGbkConverter().convert(utf8.substr(0, length), converted) && GbkCharLength(converted) == 2 &&
        converted.size() == 2) {
      gbk += converted;
    } else {
      gbk.push_back('?');
    }
    utf8.remove_prefix(length);
  }
  return gbk;
}

}  // namespace vardel
