#pragma once
// Hands one composed mail to an SMTP server with the account's login.
#include "form/platform.h"

namespace vardel {

// Logs in with the request's account and sends its message from sender to recipient.
// The exchange moves to TLS when the server offers STARTTLS and stays plain when it does
// not; a server that offers TLS but fails the certificate check gets nothing, the login
// included. Gives up after 5 seconds without a connection, and ends at the deadline (at the
// latest 10 seconds after the start) whatever reply it is waiting for. Ok only when the
// server accepted the mail; a failure names the phase it happened in (connect, greeting,
// EHLO, STARTTLS, AUTH, MAIL, RCPT, DATA, end of DATA), libcurl's word and the server's last
// reply, never the password. A mail the server accepted is sent, even when the reply to QUIT
// never comes. Each call makes one attempt on a connection of its own.
MailResult sendSmtp(const SmtpRequest& request, Deadline deadline);
// The same within the 10 seconds from now.
MailResult sendSmtp(const SmtpRequest& request);

}  // namespace vardel
