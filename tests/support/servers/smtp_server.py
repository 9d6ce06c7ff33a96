#!/usr/bin/python3
"""A mail server on 127.0.0.1 for the network tests.

Prints the port it was given on its first line and runs until it is terminated. A client
must log in (AUTH is offered without TLS) with --user and --password before it may send.
Each accepted message N (1, 2, ...) is kept in MAILDIR as:
  N.eml       the message as it arrived
  N.subject   the bytes of the decoded Subject (the encoded words joined)
  N.body      the decoded body bytes
  N.envelope  lines "mail_from=", "rcpt_to=", "login=", "tls=0|1"
MAILDIR/commands.log gets one line for every STARTTLS and AUTH command, in order.

--refuse-rcpt and --refuse-data make the server refuse the recipient or the message;
--starttls offers STARTTLS with a self-signed certificate that no client trusts.
"""
import argparse
import asyncio
import email.header
import email.parser
import email.policy
import logging
import os
import signal
import ssl
import subprocess
import tempfile
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

warnings.filterwarnings("ignore")
logging.getLogger("mail.log").setLevel(logging.CRITICAL)


def write_file(path, data):
    temporary = path + ".part"
    with open(temporary, "wb") as file:
        file.write(data)
    os.replace(temporary, path)


class MailKeeper:
    def __init__(self, maildir, refuse_rcpt, refuse_data):
        self.maildir = maildir
        self.refuse_rcpt = refuse_rcpt
        self.refuse_data = refuse_data
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse_rcpt:
            return "550 5.1.1 No such mailbox here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.refuse_data:
            return "554 5.7.1 Message refused"
        self.count += 1
        base = os.path.join(self.maildir, str(self.count))
        content = envelope.original_content
        message = email.parser.BytesParser(policy=email.policy.compat32).parsebytes(content)
        subject = b"".join(
            part if isinstance(part, bytes) else part.encode("ascii")
            for part, _ in email.header.decode_header(message.get("Subject", "")))
        login = session.auth_data.login.decode("latin-1") if session.auth_data else ""
        envelope_lines = (
            f"mail_from={envelope.mail_from}\n"
            f"rcpt_to={','.join(envelope.rcpt_tos)}\n"
            f"login={login}\n"
            f"tls={1 if session.ssl else 0}\n")
        write_file(base + ".subject", subject)
        write_file(base + ".body", message.get_payload(decode=True) or b"")
        write_file(base + ".envelope", envelope_lines.encode("latin-1"))
        write_file(base + ".eml", content)
        return "250 2.0.0 Accepted"


class RecordingSMTP(SMTP):
    def record(self, command):
        with open(os.path.join(self.event_handler.maildir, "commands.log"), "a") as log:
            log.write(command + "\n")

    async def smtp_STARTTLS(self, arg):
        self.record("STARTTLS")
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        self.record("AUTH")
        return await super().smtp_AUTH(arg)


def self_signed_context(folder):
    key = os.path.join(folder, "key.pem")
    certificate = os.path.join(folder, "certificate.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
         "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--maildir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--refuse-rcpt", action="store_true")
    parser.add_argument("--refuse-data", action="store_true")
    parser.add_argument("--starttls", action="store_true")
    arguments = parser.parse_args()

    account = LoginPassword(arguments.user.encode(), arguments.password.encode())

    def authenticator(server, session, envelope, mechanism, auth_data):
        accepted = auth_data == account
        return AuthResult(success=accepted, handled=False, auth_data=auth_data if accepted else None)

    keeper = MailKeeper(arguments.maildir, arguments.refuse_rcpt, arguments.refuse_data)
    with tempfile.TemporaryDirectory() as folder:
        tls_context = self_signed_context(folder) if arguments.starttls else None
        loop = asyncio.new_event_loop()
        asyncio.set_event_loop(loop)

        def session():
            return RecordingSMTP(keeper, loop=loop, hostname="mail.test", tls_context=tls_context,
                                 auth_required=True, auth_require_tls=False,
                                 authenticator=authenticator)

        server = loop.run_until_complete(loop.create_server(session, host="127.0.0.1", port=0))
        # Ending on a signal leaves the with block, which removes the certificate.
        loop.add_signal_handler(signal.SIGTERM, loop.stop)
        print(server.sockets[0].getsockname()[1], flush=True)
        loop.run_forever()


if __name__ == "__main__":
    main()
