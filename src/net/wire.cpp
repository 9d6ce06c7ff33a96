/*
 * Turns requests and answers into flat byte strings of netstrings and reads them back. Every
 * message begins with a tag field naming its kind, and its other fields follow in a fixed order.
 * Decoding goes through one Reader. Once the Reader fails it stays failed, and a message counts
 * only if every field reads and no byte is left over.
 */
#include "net/wire.h"

#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>
#include <vector>

namespace vardel {
namespace {

// The tags differ, so an HTTP answer cannot be decoded as a mail answer, or a request as either.
constexpr std::string_view kHttpGet = "GET";
constexpr std::string_view kSendMail = "MAIL";
constexpr std::string_view kHttpAnswer = "HTTP";
constexpr std::string_view kMailAnswer = "SENT";
// Nine digits: no field may claim more than a gigabyte, so a length never overflows.
constexpr std::size_t kMaxLengthDigits = 9;

class Writer {
 public:
  // The decimal length, a colon, the bytes, and then a comma. For example, "GET" becomes "3:GET,",
  // and an empty text becomes "0:,".
  Writer& field(std::string_view text) {
    bytes_ += std::to_string(text.size());
    bytes_ += ':';
    bytes_ += text;
    bytes_ += ',';
    return *this;
  }
  // Numbers travel as decimal text inside a field: port 25 becomes "2:25,".
  Writer& number(long long value) { return field(std::to_string(value)); }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads the fields in order; once one is malformed every later read fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  // For "5:hello,x": colon is 1 and length is 5. The check finds ',' at index 7, the call returns
  // "hello", and 8 bytes (colon+2+length) are removed, which leaves "x".
  std::optional<std::string_view> field() {
    if (!good_) return std::nullopt;
    const std::size_t colon = rest_.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > kMaxLengthDigits) return fail();
    // Canonical lengths only: "05:" or "+5:" would make two spellings of one message.
    if (rest_[0] == '0' && colon != 1) return fail();
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + colon, length);
    if (error != std::errc() || end != rest_.data() + colon) return fail();
    // Indexing happens only after the size check, and since colon < rest_.size() the subtraction
    // cannot wrap.
    if (rest_.size() - colon - 1 < length + 1 || rest_[colon + 1 + length] != ',') return fail();
    const std::string_view text = rest_.substr(colon + 1, length);
    rest_.remove_prefix(colon + 2 + length);
    return text;
  }

  std::optional<std::string> text() {
    const std::optional<std::string_view> f = field();
    if (!f) return std::nullopt;
    return std::string(*f);
  }

  std::optional<long long> number() {
    const std::optional<std::string_view> f = field();
    if (!f) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(f->data(), f->data() + f->size(), value);
    // An empty field, "+5" or "5x" is refused. A minus sign is accepted, so callers check the
    // range themselves.
    if (f->empty() || error != std::errc() || end != f->data() + f->size()) return fail();
    return value;
  }

  // Only "1" and "0" count, so each flag has a single spelling.
  std::optional<bool> flag() {
    const std::optional<std::string_view> f = field();
    if (!f) return std::nullopt;
    if (*f == "1") return true;
    if (*f == "0") return false;
    return fail();
  }

  // Every field read well and nothing is left over.
  bool complete() const { return good_ && rest_.empty(); }

 private:
  // Latches the failure, so every later field() returns none.
  std::nullopt_t fail() {
    good_ = false;
    return std::nullopt;
  }

  std::string_view rest_;
  bool good_ = true;
};

// Assigns only on success and returns whether it did, so an && chain stops at the first bad field.
template <typename Value>
bool take(std::optional<Value> read, Value& into) {
  if (!read) return false;
  into = std::move(*read);
  return true;
}

}  // namespace

std::string encodeRequest(const NetRequest& request) {
  Writer out;
  if (request.kind == NetRequest::Kind::HttpGet) {
    out.field(kHttpGet).field(request.url);
  } else {
    const SmtpRequest& mail = request.mail;
    out.field(kSendMail).field(mail.host).number(mail.port).field(mail.user).field(mail.password);
    out.field(mail.sender).field(mail.recipient).field(mail.message);
  }
  // Every kind of request ends with timeLeft, so decodeRequest reads it after either body.
  return out.number(request.timeLeft.count()).take();
}

std::optional<NetRequest> decodeRequest(std::string_view bytes) {
  Reader in(bytes);
  NetRequest request;
  const std::optional<std::string_view> kind = in.field();
  bool read = false;
  // A missing or unknown tag leaves read false, and the request is refused below.
  if (kind == kHttpGet) {
    request.kind = NetRequest::Kind::HttpGet;
    read = take(in.text(), request.url);
  } else if (kind == kSendMail) {
    request.kind = NetRequest::Kind::SendMail;
    SmtpRequest& mail = request.mail;
    long long port = 0;
    // The port is range-checked as soon as it is read, so the cast below keeps its value whenever
    // read is true.
    read = take(in.text(), mail.host) && take(in.number(), port) && port > 0 && port <= 65535 &&
           take(in.text(), mail.user) && take(in.text(), mail.password) && take(in.text(), mail.sender) &&
           take(in.text(), mail.recipient) && take(in.text(), mail.message);
    mail.port = static_cast<int>(port);
  }
  long long milliseconds = 0;
  // Refuses a negative time, and refuses trailing bytes through complete().
  if (!read || !take(in.number(), milliseconds) || milliseconds < 0 || !in.complete()) return std::nullopt;
  request.timeLeft = std::chrono::milliseconds(milliseconds);
  return request;
}

std::string encodeHttpResult(const HttpResult& result) {
  return Writer()
      .field(kHttpAnswer)
      .field(result.ok ? "1" : "0")
      .number(result.status)
      .field(result.body)
      .field(result.failure)
      .take();
}

std::optional<HttpResult> decodeHttpResult(std::string_view bytes) {
  Reader in(bytes);
  HttpResult result;
  long long status = 0;
  // The ok flag, the status, the body and the failure are read in exactly the order
  // encodeHttpResult writes them.
  const bool read = in.field() == kHttpAnswer && take(in.flag(), result.ok) && take(in.number(), status) &&
                    take(in.text(), result.body) && take(in.text(), result.failure) && in.complete();
  if (!read) return std::nullopt;
  result.status = static_cast<long>(status);
  return result;
}

std::string encodeMailResult(const MailResult& result) {
  return Writer().field(kMailAnswer).field(result.ok ? "1" : "0").field(result.failure).take();
}

std::optional<MailResult> decodeMailResult(std::string_view bytes) {
  Reader in(bytes);
  MailResult result;
  const bool read =
      in.field() == kMailAnswer && take(in.flag(), result.ok) && take(in.text(), result.failure) && in.complete();
  if (!read) return std::nullopt;
  return result;
}

}  // namespace vardel
