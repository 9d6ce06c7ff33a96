#include "script/script_platform.h"

#include "net/http_client.h"
#include "net/smtp_client.h"
#include "script/output_format.h"

namespace vardel {

void ScriptPlatform::showMessage(const Text& text, int flags, const Text& title) {
  out_ << "message " << flags << " " << quoteText(title) << " " << quoteText(text) << "\n";
}

void ScriptPlatform::openUrl(const Text& address) { out_ << "open " << quoteText(address) << "\n"; }

std::string ScriptPlatform::httpGet(const std::string& url, Deadline deadline) { return HttpGet(url, deadline); }

bool ScriptPlatform::sendMail(const SmtpRequest& request) { return SendSmtp(request); }

void ScriptPlatform::programEnded(int code) { out_ << "exit " << code << "\n"; }

}  // namespace vardel
