#pragma once
// What the windowed program and its network helper (vardel-net) say to each other: one
// request down the helper's standard input, one answer back on its standard output. Every
// field is a netstring ("5:hello,"), so any byte may stand in a text, NUL included; a
// message is its fields one after the other and nothing else.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "form/platform.h"

namespace vardel {

struct NetRequest {
  enum class Kind { HttpGet, SendMail };
  Kind kind = Kind::HttpGet;
  std::string url;   // HttpGet
  SmtpRequest mail;  // SendMail
  // How long the helper has, counted from when it reads the request: a deadline on the
  // program's clock means nothing in another process.
  std::chrono::milliseconds timeLeft{0};
};

std::string encodeRequest(const NetRequest& request);
// None when the bytes are not exactly one well-formed request.
std::optional<NetRequest> decodeRequest(std::string_view bytes);

std::string encodeHttpResult(const HttpResult& result);
std::optional<HttpResult> decodeHttpResult(std::string_view bytes);

std::string encodeMailResult(const MailResult& result);
std::optional<MailResult> decodeMailResult(std::string_view bytes);

}  // namespace vardel
