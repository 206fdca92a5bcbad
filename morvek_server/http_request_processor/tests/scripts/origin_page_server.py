"""A page of another origin for the browser tests: HTTPS on a port of its own of 127.0.0.1.

Usage: origin_page_server.py CERTIFICATE_PEM KEY_PEM   (run with /usr/bin/python3)

Prints its port on one line once it listens, then answers every GET with the same small HTML
page until it is killed.
"""
import http.server
import ssl
import sys

PAGE = b"<!DOCTYPE html><html><head><title>Other origin</title></head><body></body></html>"


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *arguments):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


main()
