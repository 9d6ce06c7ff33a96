/*
 * Writes message boxes, browser requests and the program's end as lines on the platform's stream,
 * each ended by a newline, and passes HTTP and mail straight to script_network.
 */
#include "script/script_platform.h"

#include "form/event_lines.h"
#include "script/script_network.h"

namespace vardel {

void ScriptPlatform::showMessage(const Text& text, int flags, const Text& title) {
  out_ << messageLine(text, flags, title) << "\n";
}

void ScriptPlatform::prepareProgramDirectory() {
  // The folder is created only when the folder settings ask for it on saving.
  if (folder_.createOnSave) makeFolderForSaving(folder_.path);
}

void ScriptPlatform::openUrl(const Text& address) { out_ << openLine(address) << "\n"; }

HttpResult ScriptPlatform::httpGet(const std::string& url, Deadline deadline) {
  return script_network::httpGet(url, deadline);
}

MailResult ScriptPlatform::sendMail(const SmtpRequest& request) { return script_network::sendMail(request); }

void ScriptPlatform::programEnded(int code) { out_ << "exit " << code << "\n"; }

}  // namespace vardel
