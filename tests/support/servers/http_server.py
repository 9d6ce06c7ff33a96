#!/usr/bin/python3
"""A web server on 127.0.0.1 for the network tests.

Serves the files of ROOT and prints the port it was given on its first line; runs until
it is terminated. A few paths behave otherwise:
  /silent/...          the request is read and never answered
  /held/PATH           answered as /PATH once the file ROOT/release exists
  /status/NNN          an answer with status NNN and a small error page as its body
  /echo-headers        the request's header lines as the body
  /bytes/N             N bytes of "x" with their length announced
  /unannounced/N       N bytes of "x" with no length, the end marked by closing
"""
import argparse
import http.server
import os
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def answer(self, status, body, announce_length=True):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        if announce_length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        parts = self.path.split("/")
        if self.path.startswith("/silent/"):
            threading.Event().wait()
        elif self.path.startswith("/held/"):
            while not os.path.exists(os.path.join(self.directory, "release")):
                time.sleep(0.05)
            self.path = self.path[len("/held"):]
            super().do_GET()
        elif len(parts) == 3 and parts[1] == "status":
            self.answer(int(parts[2]), b"error page of the server")
        elif self.path == "/echo-headers":
            self.answer(200, str(self.headers).encode("latin-1"))
        elif len(parts) == 3 and parts[1] == "bytes":
            self.answer(200, b"x" * int(parts[2]))
        elif len(parts) == 3 and parts[1] == "unannounced":
            self.close_connection = True
            self.answer(200, b"x" * int(parts[2]), announce_length=False)
        else:
            super().do_GET()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    arguments = parser.parse_args()

    def handler(*args, **kwargs):
        return Handler(*args, directory=arguments.root, **kwargs)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
