#!/usr/bin/python3
"""A mail server on 127.0.0.1 that answers every phase of a send but one, and holds that one.

Prints its port on its first line and runs until it is terminated. --stall names the phase
whose reply never comes:
  connect      no connection is ever taken (the listening queue is kept full)
  greeting     the connection is taken, the 220 greeting never sent
  ehlo, starttls, auth, mail, rcpt, data
               the reply to that command never comes (STARTTLS is offered only for starttls)
  end-of-data  the whole message is read, the reply to its final dot never comes
  quit         the message is accepted with 250, the reply to QUIT never comes
  none         nothing is held
Any account is taken. LOG gets one line for each connection taken ("connection"), each
command by its verb, "message" for each message read to its final dot, "accepted" for each
message answered with 250, and "closed" when the client hangs up.
"""
import argparse
import asyncio
import signal
import socket

COMMAND_PHASES = {"EHLO": "ehlo", "HELO": "ehlo", "STARTTLS": "starttls", "AUTH": "auth",
                  "MAIL": "mail", "RCPT": "rcpt", "DATA": "data", "QUIT": "quit"}
PHASES = ["connect", "greeting", *sorted(set(COMMAND_PHASES.values())), "end-of-data", "none"]


class Session:
    def __init__(self, stall, log_path, reader, writer):
        self.stall = stall
        self.log_path = log_path
        self.reader = reader
        self.writer = writer

    def log(self, line):
        with open(self.log_path, "a") as log:
            log.write(line + "\n")

    async def reply(self, text):
        self.writer.write(text.encode("ascii") + b"\r\n")
        await self.writer.drain()

    async def hold(self):
        """Reads and drops whatever comes until the client hangs up; never answers."""
        while await self.reader.read(4096):
            pass

    async def read_message(self):
        while True:
            line = await self.reader.readline()
            if not line:
                return False
            if line in (b".\r\n", b".\n"):
                return True

    async def run(self):
        self.log("connection")
        if self.stall == "greeting":
            return await self.hold()
        await self.reply("220 mail.test ESMTP")
        while True:
            line = await self.reader.readline()
            if not line:
                return
            words = line.decode("latin-1").split()
            verb = words[0].upper() if words else ""
            phase = COMMAND_PHASES.get(verb)
            if phase is None:
                await self.reply("500 5.5.2 Unknown command")
                continue
            self.log(verb)
            if phase == self.stall:
                return await self.hold()
            if verb == "EHLO":
                lines = ["mail.test", "AUTH PLAIN LOGIN"]
                if self.stall == "starttls":
                    lines.append("STARTTLS")
                for text in lines[:-1]:
                    await self.reply("250-" + text)
                await self.reply("250 " + lines[-1])
            elif verb == "DATA":
                await self.reply("354 End data with <CR><LF>.<CR><LF>")
                if not await self.read_message():
                    return
                self.log("message")
                if self.stall == "end-of-data":
                    return await self.hold()
                await self.reply("250 2.0.0 Accepted")
                self.log("accepted")
            elif verb == "AUTH":
                # Without an initial response, PLAIN asks once and LOGIN twice.
                mechanism = words[1].upper() if len(words) > 1 else ""
                prompts = 0 if len(words) > 2 else 2 if mechanism == "LOGIN" else 1
                for _ in range(prompts):
                    await self.reply("334 ")
                    if not await self.reader.readline():
                        return
                await self.reply("235 2.7.0 Authentication successful")
            elif verb == "QUIT":
                await self.reply("221 2.0.0 Bye")
                return
            else:
                await self.reply("250 OK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stall", required=True, choices=PHASES)
    parser.add_argument("--log", required=True)
    arguments = parser.parse_args()

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    loop.add_signal_handler(signal.SIGTERM, loop.stop)

    if arguments.stall == "connect":
        # A queue of one that is never emptied: once the server's own connection fills it,
        # the kernel drops every further connection request, and the client waits.
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        port = listener.getsockname()[1]
        fillers = []
        for _ in range(2):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.setblocking(False)
            filler.connect_ex(("127.0.0.1", port))
            fillers.append(filler)
        print(port, flush=True)
        loop.run_forever()
        return

    async def serve(reader, writer):
        session = Session(arguments.stall, arguments.log, reader, writer)
        try:
            await session.run()
        except (ConnectionError, asyncio.IncompleteReadError):
            pass
        session.log("closed")
        writer.close()

    server = loop.run_until_complete(asyncio.start_server(serve, host="127.0.0.1", port=0))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
