#pragma once
// The network of vardel-script: libcurl in the native build; the WebAssembly build has none
// and refuses the options that need it.
#include <string>

#include "form/platform.h"

namespace vardel::script_network {

// Whether this build of the driver can reach a network at all.
bool available();
HttpResult httpGet(const std::string& url, Deadline deadline);
MailResult sendMail(const SmtpRequest& request);

}  // namespace vardel::script_network
