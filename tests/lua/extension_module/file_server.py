# Serves the folder named by the first argument on a free port of 127.0.0.1;
# prints the port and its process id, one a line, then serves until killed.
import functools
import http.server
import os
import sys

handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1])
print(os.getpid(), flush=True)
server.serve_forever()
