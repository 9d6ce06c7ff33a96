#pragma once
// Hands one composed mail to an SMTP server with the account's login.
#include "form/platform.h"

namespace vardel {

// Logs in with the request's account and sends its message from sender to recipient.
// The exchange moves to TLS when the server offers STARTTLS and stays plain when it does
// not; a server that offers TLS but fails the certificate check gets nothing, the login
// included. Gives up after 5 seconds without a connection, 10 seconds in all, or at the
// deadline. True only when the server accepted the mail.
bool SendSmtp(const SmtpRequest& request, Deadline deadline);
// The same within the 10 seconds from now.
bool SendSmtp(const SmtpRequest& request);

}  // namespace vardel
