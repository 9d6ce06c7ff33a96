/*
 * Builds JSON text by appending to a string. jsonString escapes quotes, backslashes and control
 * bytes, and checks each non-ASCII sequence with utf8Length. A byte that does not start a
 * well-formed sequence becomes U+FFFD, and the scan resumes at the next byte. JsonObject and
 * JsonArray keep their opening bracket in body_ and put a comma before every entry after the
 * first, so values must be added in the order they should appear. str closes a copy and leaves the
 * builder unchanged.
 */
#include "web/json_writer.h"

#include <cstdio>

namespace vardel {

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  std::size_t length = 0;
  unsigned lowest = 0;
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    // E0 needs a second byte of at least A0, and F0 one of at least 90, which refuses overlong
    // three- and four-byte forms; lead bytes C0 and C1 are refused below for the same reason.
    lowest = first == 0xE0 ? 0xA0 : 0x80;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    lowest = first == 0xF0 ? 0x90 : 0x80;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (i == 1 && length > 2) {
      low = lowest;
      if (first == 0xED) high = 0x9F;  // no surrogates
      if (first == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    }
    if (next < low || next > high) return 0;
  }
  return length;
}

}  // namespace

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c >= 0x80) {
      const std::size_t length = utf8Length(utf8, i);
      if (length == 0) {
        // Only the lead byte is replaced; the bytes after it are examined again on their own, so
        // each stray continuation byte also becomes U+FFFD.
        out += "\xEF\xBF\xBD";
        ++i;
        continue;
      }
      out.append(utf8, i, length);
      i += length;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

void JsonObject::key(std::string_view name) {
  // body_ holds only the opening brace until the first entry, so a size above one means a comma is
  // needed.
  if (body_.size() > 1) body_ += ',';
  body_ += jsonString(name);
  body_ += ':';
}

JsonObject& JsonObject::add(std::string_view name, std::string_view utf8) {
  key(name);
  body_ += jsonString(utf8);
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, int value) {
  key(name);
  body_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, bool value) {
  key(name);
  body_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::addRaw(std::string_view name, std::string_view json) {
  key(name);
  body_ += json;
  return *this;
}

JsonArray& JsonArray::addRaw(std::string_view json) {
  if (body_.size() > 1) body_ += ',';
  body_ += json;
  return *this;
}

}  // namespace vardel
