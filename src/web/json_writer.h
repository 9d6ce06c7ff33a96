#pragma once
// A small JSON writer for the page's messages: objects and arrays built in order, strings
// given as UTF-8 and escaped so that any byte sequence stays a valid JSON string.
#include <string>
#include <string_view>

namespace vardel {

// The text as a JSON string literal, quotes included. Bytes that are not well-formed UTF-8
// become U+FFFD, so a browser's JSON.parse never fails on them.
std::string jsonString(std::string_view utf8);

class JsonObject {
 public:
  JsonObject& add(std::string_view name, std::string_view utf8);
  JsonObject& add(std::string_view name, const char* utf8) { return add(name, std::string_view(utf8)); }
  JsonObject& add(std::string_view name, int value);
  JsonObject& add(std::string_view name, bool value);
  // A value already written as JSON.
  JsonObject& addRaw(std::string_view name, std::string_view json);
  std::string str() const { return body_ + "}"; }

 private:
  void key(std::string_view name);
  std::string body_ = "{";
};

class JsonArray {
 public:
  JsonArray& addRaw(std::string_view json);
  JsonArray& add(std::string_view utf8) { return addRaw(jsonString(utf8)); }
  JsonArray& add(int value) { return addRaw(std::to_string(value)); }
  bool empty() const { return body_.size() == 1; }
  std::string str() const { return body_ + "]"; }

 private:
  std::string body_ = "[";
};

}  // namespace vardel
