"""Loopback servers for the network script tests, on 127.0.0.1 and free ports.

    python3 loopback_servers.py

prints one line, "<pid> <http port> <websocket port> <refused port>", then
serves until it is killed or the process that started it is gone.

HTTP paths:
  /echo         200, body: the method, "\n", the Accept header, "\n", the request body
  /bytes        200, body "a\\0b\\xff"
  /missing      404
  /file.bin     200, 100000 bytes of a fixed pattern
  /slow.bin     200, 100000 bytes in chunks a tenth of a second apart
The WebSocket server echoes every message with its type (the text "zero" comes
back as a text holding a zero byte, "a\\0b"), and chooses the first
of the protocols it was offered that it knows ("echo", "chat").
"""
import asyncio
import base64
import hashlib
import http.server
import os
import socket
import struct
import sys
import threading
import time

FILE_BYTES = bytes((i * 7 + 3) % 256 for i in range(100000))
KNOWN_PROTOCOLS = ("echo", "chat")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body, content_type="application/octet-stream"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if self.path == "/echo":
            accept = self.headers.get("Accept") or ""
            self.reply(200, self.command.encode() + b"\n" + accept.encode() + b"\n" + body)
        elif self.path == "/bytes":
            self.reply(200, b"a\0b\xff")
        elif self.path == "/file.bin":
            self.reply(200, FILE_BYTES)
        elif self.path == "/slow.bin":
            self.send_response(200)
            self.send_header("Content-Length", str(len(FILE_BYTES)))
            self.end_headers()
            try:
                for start in range(0, len(FILE_BYTES), 1000):
                    self.wfile.write(FILE_BYTES[start:start + 1000])
                    self.wfile.flush()
                    time.sleep(0.1)
            except ConnectionError:
                pass  # the client went away mid-transfer, as the tests make it
        else:
            self.reply(404, b"not here", "text/plain")

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = handle_any


async def read_frame(reader):
    head = await reader.readexactly(2)
    opcode, length = head[0] & 0x0F, head[1] & 0x7F
    final = bool(head[0] & 0x80)
    if length == 126:
        length = struct.unpack("!H", await reader.readexactly(2))[0]
    elif length == 127:
        length = struct.unpack("!Q", await reader.readexactly(8))[0]
    mask = await reader.readexactly(4) if head[1] & 0x80 else b"\0\0\0\0"
    payload = bytearray(await reader.readexactly(length))
    for i in range(length):
        payload[i] ^= mask[i % 4]
    return final, opcode, bytes(payload)


def frame(opcode, payload):
    length = len(payload)
    if length < 126:
        head = struct.pack("!BB", 0x80 | opcode, length)
    elif length < 65536:
        head = struct.pack("!BBH", 0x80 | opcode, 126, length)
    else:
        head = struct.pack("!BBQ", 0x80 | opcode, 127, length)
    return head + payload


async def websocket_session(reader, writer):
    try:
        request = await reader.readuntil(b"\r\n\r\n")
        headers = {}
        for line in request.decode("latin-1").split("\r\n")[1:]:
            if ":" in line:
                name, value = line.split(":", 1)
                headers[name.strip().lower()] = value.strip()
        key = headers["sec-websocket-key"]
        accept = base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest())
        offered = [p.strip() for p in headers.get("sec-websocket-protocol", "").split(",") if p.strip()]
        chosen = next((p for p in offered if p in KNOWN_PROTOCOLS), None)
        answer = ("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: " + accept.decode() + "\r\n")
        if chosen:
            answer += "Sec-WebSocket-Protocol: " + chosen + "\r\n"
        writer.write((answer + "\r\n").encode())
        message, message_opcode = b"", 0
        while True:
            final, opcode, payload = await read_frame(reader)
            if opcode == 8:
                writer.write(frame(8, payload[:2]))
                await writer.drain()
                break
            if opcode == 9:
                writer.write(frame(10, payload))
                continue
            if opcode in (1, 2):
                message, message_opcode = b"", opcode
            message += payload
            if final:
                if message_opcode == 1 and message == b"zero":
                    message = b"a\0b"
                writer.write(frame(message_opcode, message))
                await writer.drain()
    except (asyncio.IncompleteReadError, ConnectionError, KeyError):
        pass
    finally:
        writer.close()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def watch_parent():
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


async def main():
    http_server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    http_server.daemon_threads = True
    threading.Thread(target=http_server.serve_forever, daemon=True).start()
    websocket_server = await asyncio.start_server(websocket_session, "127.0.0.1", 0)
    threading.Thread(target=watch_parent, daemon=True).start()
    print(os.getpid(), http_server.server_address[1], websocket_server.sockets[0].getsockname()[1], free_port(),
          flush=True)
    await websocket_server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main())
