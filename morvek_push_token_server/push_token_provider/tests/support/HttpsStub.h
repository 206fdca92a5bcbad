/*
 * Runs an HTTPS server in a child Python process, lets a test script its replies and reads back
 * the requests it got. The constructor passes the routes on the command line and waits for the
 * child to print its port; after that the child's standard output is the only way back, and
 * readOutput turns each line into the port or a StubRequest. The order of use is: check
 * isRunning(), create an SslDefaultsGuard, call trustCa(), connect to baseUrl(), then look at
 * requests().
 */
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

#include "CaCertificateLoader.h"
#include "LogCapture.h"
#include "WaitUntil.h"

namespace push_test {

// The stub: a CA and a certificate for 127.0.0.1 made afresh, HTTPS on a free loopback port
// (HTTP/1.1, or HTTP/2 only with python3-h2), one JSON line on stdout per request, then the next
// reply of the request's path (the last one repeats). Run by Debian's interpreter, which sees
// python3-cryptography and python3-h2.
inline const char *httpsStubScript() {
  // The script reads its directory, routes and protocol from argv[1] to argv[3], in the order the
  // constructor passes them. It writes ca.pem before it prints the port, so the file exists once
  // the port is known. Each print flushes, since Python would otherwise hold back output to a
  // pipe. A lock keeps printing a request and picking its reply together across threads: with
  // replies A and B on a path, the first request gets A and all later ones B. A path without a
  // route gets 404 and an empty body.
  return R"PY(
import datetime, http.server, ipaddress, json, os, ssl, sys, threading
from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

directory, routes, protocol = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3]
now = datetime.datetime.now(datetime.timezone.utc)

def certificate(subject, key, issuer, issuer_key, extensions):
    builder = (x509.CertificateBuilder()
               .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, subject)]))
               .issuer_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, issuer)]))
               .public_key(key.public_key()).serial_number(x509.random_serial_number())
               .not_valid_before(now - datetime.timedelta(days=1))
               .not_valid_after(now + datetime.timedelta(days=1)))
    for extension, critical in extensions:
        builder = builder.add_extension(extension, critical=critical)
    return builder.sign(issuer_key, hashes.SHA256())

ca_key = ec.generate_private_key(ec.SECP256R1())
ca = certificate("stub CA", ca_key, "stub CA", ca_key,
                 [(x509.BasicConstraints(ca=True, path_length=None), True)])
key = ec.generate_private_key(ec.SECP256R1())
leaf = certificate("127.0.0.1", key, "stub CA", ca_key,
                   [(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)])
pem = serialization.Encoding.PEM
with open(os.path.join(directory, "ca.pem"), "wb") as f:
    f.write(ca.public_bytes(pem))
with open(os.path.join(directory, "server.pem"), "wb") as f:
    f.write(leaf.public_bytes(pem))
    f.write(key.private_bytes(pem, serialization.PrivateFormat.PKCS8, serialization.NoEncryption()))

lock = threading.Lock()
never = threading.Event()

# A reply that closes the connection without a word.
class Dropped(Exception):
    pass

# Prints the request as one JSON line and picks its reply.
def record(method, target, headers, body, protocol):
    path, _, query = target.partition("?")
    with lock:
        print(json.dumps({"method": method, "path": path, "query": query, "headers": headers,
                          "body": body.decode("latin-1"), "protocol": protocol}), flush=True)
        replies = routes.get(path) or [{"status": 404, "body": ""}]
        reply = replies.pop(0) if len(replies) > 1 else replies[0]
    if reply.get("hang"):
        never.wait()
    if reply.get("close"):
        raise Dropped()
    return reply.get("status", 200), reply.get("body", "").encode()

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        status, data = record(self.command, self.path,
                              {k.lower(): v for k, v in self.headers.items()}, body, "http/1.1")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = answer

    def log_message(self, *args):
        pass

# HTTP/2 only, as the APNs provider API: a client that does not pick "h2" is recorded as such
# and sent away.
def serve_h2(connection):
    import h2.config, h2.connection, h2.events
    if connection.selected_alpn_protocol() != "h2":
        record("", "", {}, b"", str(connection.selected_alpn_protocol()))
        return
    h2c = h2.connection.H2Connection(h2.config.H2Configuration(client_side=False,
                                                               header_encoding="utf-8"))
    h2c.initiate_connection()
    connection.sendall(h2c.data_to_send())
    streams = {}
    while True:
        data = connection.recv(65535)
        if not data:
            return
        for event in h2c.receive_data(data):
            if isinstance(event, h2.events.RequestReceived):
                streams[event.stream_id] = [dict(event.headers), b""]
            elif isinstance(event, h2.events.DataReceived):
                streams[event.stream_id][1] += event.data
                h2c.acknowledge_received_data(event.flow_controlled_length, event.stream_id)
            elif isinstance(event, h2.events.StreamEnded):
                headers, body = streams.pop(event.stream_id)
                status, reply = record(headers.get(":method", ""), headers.get(":path", ""),
                                       headers, body, "h2")
                h2c.send_headers(event.stream_id, [(":status", str(status)),
                                                   ("content-length", str(len(reply)))],
                                 end_stream=not reply)
                if reply:
                    h2c.send_data(event.stream_id, reply, end_stream=True)
            elif isinstance(event, h2.events.ConnectionTerminated):
                return
        connection.sendall(h2c.data_to_send())

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(directory, "server.pem"))
if protocol == "h2":
    context.set_alpn_protocols(["h2"])

# Each connection's handshake runs on its own thread, so a client that stalls or gives up
# halfway holds up no other.
class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def finish_request(self, request, client_address):
        request.settimeout(30)
        try:
            connection = context.wrap_socket(request, server_side=True)
        except OSError:
            return
        try:
            if protocol == "h2":
                serve_h2(connection)
            else:
                self.RequestHandlerClass(connection, client_address, self)
        except (OSError, Dropped):
            pass
        finally:
            connection.close()

    def handle_error(self, request, client_address):
        pass

server = Server(("127.0.0.1", 0), Handler)
print("port", server.server_address[1], flush=True)
server.serve_forever()
)PY";
}

// One request as the stub saw it.
struct StubRequest {
  QString method;
  // Split at the first "?", which belongs to neither part: "/a?x=1" gives path "/a" and query
  // "x=1". Routes are looked up by path alone, so their keys carry no query.
  QString path;
  QString query;
  // Names in lower case; under HTTP/2 the pseudo-headers too (":method", ":path", ...).
  QJsonObject headers;
  // The raw bytes. The script decodes them as Latin-1 and readOutput encodes them back, so every
  // byte value survives the trip through JSON: 0xFF travels as U+00FF.
  QByteArray body;
  // "http/1.1" or "h2"; under HTTP/2 a connection that did not pick "h2" is recorded with
  // what it picked and nothing else.
  QString protocol;
};

// A local HTTPS stub for one test; stopped when it goes. routes maps a path to a list of
// replies made by reply(), hang() and drop().
class HttpsStub {
 public:
  // Http2Only makes the server offer "h2" alone during the TLS handshake; Http1 sets up no
  // protocol negotiation.
  enum class Protocol { Http1, Http2Only };

  // Blocks until the port is known, the child has ended or the deadline has passed. A failure
  // shows only in isRunning().
  explicit HttpsStub(const QJsonObject &routes, Protocol protocol = Protocol::Http1) {
    // Python's error messages go to the test's own error output, which keeps standard output to
    // the port and request lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(httpsStubScript()),
                     m_directory.path(),
                     QString::fromUtf8(QJsonDocument(routes).toJson(QJsonDocument::Compact)),
                     protocol == Protocol::Http2Only ? QStringLiteral("h2")
                                                     : QStringLiteral("http/1.1")});
    // Within these 20 seconds the child has to start Python, make two keys and two certificates,
    // and bind its port.
    QDeadlineTimer deadline(20000);
    // The state check ends the wait early when the child dies at once, for example because a
    // Python module is not installed.
    while (m_port == 0 && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
      // Waits in short slices and needs no running event loop; a timeout here merely leads to
      // another look at the conditions.
      m_process.waitForReadyRead(100);
      readOutput();
    }
  }

  // The script serves forever, so it has to be killed. Waiting for its end keeps QProcess from
  // being destroyed with a running child.
  ~HttpsStub() {
    m_process.kill();
    m_process.waitForFinished();
  }

  HttpsStub(const HttpsStub &) = delete;
  HttpsStub &operator=(const HttpsStub &) = delete;

  // The body becomes a JSON string and is encoded as UTF-8 again by the script, so it has to be
  // valid UTF-8 to arrive unchanged.
  static QJsonObject reply(int status, const QByteArray &body) {
    return {{QStringLiteral("status"), status},
            {QStringLiteral("body"), QString::fromUtf8(body)}};
  }
  // The request is recorded first and then never answered, so the client's own timeout has to end
  // it.
  static QJsonObject hang() { return {{QStringLiteral("hang"), true}}; }
  // Closes the connection, without TLS close-notify, once the request is recorded.
  static QJsonObject drop() { return {{QStringLiteral("close"), true}}; }

  // True from the arrival of the port line on, so it tells whether the constructor's wait
  // succeeded.
  bool isRunning() const { return m_port != 0; }
  // Uses the numeric address because the certificate names only that IP; "localhost" would fail
  // the host name check. There is no trailing slash.
  QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }
  QString caFile() const { return m_directory.filePath(QStringLiteral("ca.pem")); }

  // Returns what has arrived so far, in the order recorded. QProcess fills its buffer from the
  // event loop or a waitFor call, so a test that waits for a request has to keep the loop turning.
  // The reference is to the live list, which later calls extend.
  const QList<StubRequest> &requests() {
    readOutput();
    return m_requests;
  }
  qsizetype requestCount() { return requests().size(); }

  // Makes outgoing TLS trust this stub's CA, through the one hook the server has for it.
  void trustCa() const {
    const test_support::LogCapture quiet;
    // Has to be set before the loader runs, because the file's path reaches it through this
    // variable.
    qputenv(CaCertificateLoader::kExtraCaFileVariable, caFile().toLocal8Bit());
    CaCertificateLoader::loadExtraCaCertificates();
    // The file goes away with the stub, so its path must not stay behind for a later load or a
    // child process.
    qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
  }

 private:
  void readOutput() {
    // A read can end in the middle of a line. If "port 40" arrives before "123" and its newline,
    // the first call finds no line end and keeps the text, and the second sets m_port to 40123.
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end;
    // JSON escapes line breaks inside strings, so a newline byte always ends a record, even when a
    // request body contains one.
    while ((end = m_buffer.indexOf('\n')) >= 0) {
      const QByteArray line = m_buffer.left(end);
      // Takes the newline along; left in place, it would be found at position 0 again and the loop
      // would never end.
      m_buffer.remove(0, end + 1);
      // Request lines start with "{", so they cannot be mistaken for this one.
      if (line.startsWith("port ")) {
        m_port = line.mid(5).toInt();
        continue;
      }
      const QJsonObject object = QJsonDocument::fromJson(line).object();
      m_requests.append({object.value(QStringLiteral("method")).toString(),
                         object.value(QStringLiteral("path")).toString(),
                         object.value(QStringLiteral("query")).toString(),
                         object.value(QStringLiteral("headers")).toObject(),
                         object.value(QStringLiteral("body")).toString().toLatin1(),
                         object.value(QStringLiteral("protocol")).toString()});
    }
  }

  // Declared before m_process and so destroyed after it; the directory and its key files are
  // removed once the child is gone.
  QTemporaryDir m_directory;
  QProcess m_process;
  // The start of a line whose end has not arrived yet.
  QByteArray m_buffer;
  // 0 means not known yet; a listening socket never reports port 0.
  int m_port = 0;
  QList<StubRequest> m_requests;
};

// Keeps the process-wide TLS defaults of one test from reaching the next.
class SslDefaultsGuard {
 public:
  // Has to be created before trustCa(), or the configuration it saves would already include the
  // stub's CA.
  SslDefaultsGuard() : m_saved(QSslConfiguration::defaultConfiguration()) {}
  ~SslDefaultsGuard() { QSslConfiguration::setDefaultConfiguration(m_saved); }

 private:
  QSslConfiguration m_saved;
};

}  // namespace push_test
