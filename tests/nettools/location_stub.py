#!/usr/bin/env python3
"""A stand-in for the trace's location service on 127.0.0.1.

location_stub.py PORT_FILE LOG_FILE: serves on a free port of 127.0.0.1,
writes the port to PORT_FILE and every request's path to LOG_FILE, and
answers the query "name" with the page of REPLIES (an empty page for any
other name)."""
import http.server
import sys
import urllib.parse

REPLIES = {
    # The place on the "</pre>" line between two tags.
    "192.0.2.1": "<html>\n<pre>\nRouter\n</pre>Router Town<br>Testland<br>\n</html>\n",
    # No "<pre>" line: no place.
    "198.51.100.2": "<html>\n<body>nothing known</body>\n</html>\n",
    # A "</pre>" line with no tag after it: the text as it stands.
    "a&b c": "<html>\n<pre>\n</pre>Ampersand City\n</html>\n",
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(sys.argv[2], "a") as log:
            log.write(self.path + "\n")
        query = urllib.parse.urlsplit(self.path).query
        name = urllib.parse.parse_qs(query, keep_blank_values=True).get("name", [""])[0]
        body = REPLIES.get(name, "").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
