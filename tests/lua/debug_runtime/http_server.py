"""The HTTP peer of the debug runtime's script tests, on 127.0.0.1 only.

Prints its port on the first line, then serves until GET /quit or until the
process that started it is gone.
  POST /echo     200, the request line's method, the User-Agent and the body, one a line
  GET  /big      200, 100,000 bytes (the letters a to z over and over)
  GET  /slow     200 after a long wait, for requests that are abandoned meanwhile
  GET  /missing  404
  POST /collect  200, the body kept for /collected
  GET  /collected  200, the kept bodies, one a line
"""
import os
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

collected = []
collected_lock = threading.Lock()
quit_requested = threading.Event()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def read_body(self):
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def do_GET(self):
        if self.path == "/big":
            self.answer(200, bytes(ord("a") + i % 26 for i in range(100000)))
        elif self.path == "/slow":
            quit_requested.wait(30)
            try:
                self.answer(200, b"late")
            except OSError:
                pass  # the client gave up long ago
        elif self.path == "/collected":
            with collected_lock:
                self.answer(200, b"".join(body + b"\n" for body in collected))
        elif self.path == "/quit":
            self.answer(200, b"bye")
            quit_requested.set()
        else:
            self.answer(404, b"not here")

    def do_POST(self):
        body = self.read_body()
        if self.path == "/echo":
            agent = self.headers.get("User-Agent", "").encode()
            self.answer(200, b"POST\n" + agent + b"\n" + body)
        elif self.path == "/collect":
            with collected_lock:
                collected.append(body)
            self.answer(200, b"")
        else:
            self.answer(404, b"not here")


def watch_parent(server, parent):
    while not quit_requested.wait(0.5):
        if os.getppid() != parent:
            break
    quit_requested.set()
    server.shutdown()


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=watch_parent, args=(server, os.getppid()), daemon=True).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
