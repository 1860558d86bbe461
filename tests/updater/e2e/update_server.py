#!/usr/bin/env python3
"""A throw-away https server for the update checker's end-to-end tests.

Usage: update_server.py CERT KEY
Listens on 127.0.0.1 at a free port, prints the port on the first line of
standard output, and answers each path with one of the cases below. It runs
until it is killed.
"""
import http.server
import ssl
import sys
import threading
import time

INSTALLED_NOTES = "3.6.26"

NEWER = (
    '3,8,1,"12/05/2011","https://dl.kurvex.test/Kurvex-3.8.1.exe","Them ham so, sua loi in"\r\n'
    '3,7,5,"01/02/2011","https://dl.kurvex.test/Kurvex-3.7.5.exe","Cai tien ve do thi"\r\n'
    '3,6,20,"01/01/2010","https://dl.kurvex.test/Kurvex-3.6.20.exe","Ban cu"\r\n'
)
UP_TO_DATE = '3,6,26,"01/01/2011","https://dl.kurvex.test/Kurvex-3.6.26.exe","Ban hien tai"\r\n'


def newer_with_link(link):
    return '3,9,0,"01/06/2011","%s","Ban moi"\r\n3,6,0,"x","y","z"\r\n' % link


def many_records(n):
    lines = []
    for i in range(n):
        lines.append('4,%d,%d,"d","https://dl.kurvex.test/k.exe","note %d"\r\n' % (200 - i // 100, 200 - i % 100, i))
    return "".join(lines)


FIXED = {
    "/newer": NEWER,
    "/uptodate": UP_TO_DATE,
    "/empty": "",
    "/garbage": "<html><body>Not found</body></html>\r\n",
    "/bignumber": '3,256,1,"d","https://dl.kurvex.test/k.exe","n"\r\n',
    "/shortrecord": '3,9,0,"d"',
    "/unclosed": '3,9,0,"d,"https://dl.kurvex.test/k.exe",n\r\n',
    "/badlater": '3,9,0,"d1","https://dl.kurvex.test/k.exe","first"\r\n3,x,1,"d2","l2","second"\r\n'
                 '3,8,0,"d3","l3","third"\r\n',
    "/markup": '3,9,0,"d","https://dl.kurvex.test/k.exe","<b>dam</b> <a href=\'file:///etc/passwd\'>bam</a>'
               ' <script>alert(1)</script> &amp;"\r\n',
    "/link-allowed": newer_with_link("https://dl.kurvex.test/Kurvex-3.9.0.exe"),
    "/link-file": newer_with_link("file:///etc/passwd"),
    "/link-javascript": newer_with_link("javascript:alert(1)"),
    "/link-otherhost": newer_with_link("https://evil.test/Kurvex-3.9.0.exe"),
    "/link-http": newer_with_link("http://dl.kurvex.test/Kurvex-3.9.0.exe"),
    "/link-userinfo": newer_with_link("https://dl.kurvex.test@evil.test/Kurvex.exe"),
    "/link-program": newer_with_link("/usr/bin/xterm"),
    "/many": many_records(150),
}

counters = {}
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_text(self, status, body, length=True):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        if length:
            self.send_header("Content-Length", str(len(data)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        if not length:
            self.close_connection = True

    def redirect(self, target):
        body = b"moved"
        self.send_response(302)
        self.send_header("Location", target)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        port = self.server.server_address[1]
        if path in FIXED:
            self.send_text(200, FIXED[path])
        elif path == "/error500":
            self.send_text(500, "server error")
        elif path == "/notfound":
            self.send_text(404, "not found")
        elif path == "/slow":
            time.sleep(20)
            self.send_text(200, NEWER)
        elif path == "/drip":
            # Headers at once, then one byte a second: a transfer that never ends in time.
            self.send_response(200)
            self.send_header("Content-Length", str(len(NEWER)))
            self.end_headers()
            for c in NEWER.encode():
                self.wfile.write(bytes([c]))
                self.wfile.flush()
                time.sleep(1)
        elif path == "/oversized":
            self.send_text(200, NEWER + "x" * (70 * 1024))
        elif path == "/oversized-stream":
            # No length announced: the checker must stop reading by itself.
            self.send_text(200, NEWER + ("# filler line\r\n" * 20000), length=False)
        elif path == "/redirect-https":
            self.redirect("https://127.0.0.1:%d/newer" % port)
        elif path == "/redirect-http":
            self.redirect("http://127.0.0.1:%d/newer" % port)
        elif path == "/redirect-file":
            self.redirect("file:///etc/passwd")
        elif path.startswith("/redirect-loop"):
            # A chain that never ends: /redirect-loop, /redirect-loop/1, /redirect-loop/2...
            n = int(path.rsplit("/", 1)[1]) + 1 if path != "/redirect-loop" else 1
            self.redirect("https://127.0.0.1:%d/redirect-loop/%d" % (port, n))
        elif path.startswith("/flaky/"):
            # The first two requests of each name fail, the third answers.
            with lock:
                counters[path] = counters.get(path, 0) + 1
                n = counters[path]
            if n <= 2:
                self.send_text(503, "busy")
            else:
                self.send_text(200, NEWER)
        else:
            self.send_text(404, "unknown case")


def main():
    cert, key = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
