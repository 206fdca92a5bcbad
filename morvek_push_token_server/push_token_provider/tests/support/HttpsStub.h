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

// The stub: a CA and a certificate for 127.0.0.1 made afresh, HTTPS on a free loopback port,
// one JSON line on stdout per request, then the next reply of the request's path (the last
// one repeats). Run by Debian's interpreter, which sees python3-cryptography.
inline const char *httpsStubScript() {
  return R"PY(
import datetime, http.server, ipaddress, json, os, ssl, sys, threading
from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

directory, routes = sys.argv[1], json.loads(sys.argv[2])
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

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path, _, query = self.path.partition("?")
        with lock:
            print(json.dumps({"method": self.command, "path": path, "query": query,
                              "headers": {k.lower(): v for k, v in self.headers.items()},
                              "body": body.decode("latin-1")}), flush=True)
            replies = routes.get(path) or [{"status": 404, "body": ""}]
            reply = replies.pop(0) if len(replies) > 1 else replies[0]
        if reply.get("hang"):
            never.wait()
        data = reply.get("body", "").encode()
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = answer

    def log_message(self, *args):
        pass

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(directory, "server.pem"))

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
            self.RequestHandlerClass(connection, client_address, self)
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
  QString path;
  QString query;
  QJsonObject headers;
  QByteArray body;
};

// A local HTTPS stub for one test; stopped when it goes. routes maps a path to a list of
// replies made by reply() and hang().
class HttpsStub {
 public:
  explicit HttpsStub(const QJsonObject &routes) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(httpsStubScript()),
                     m_directory.path(),
                     QString::fromUtf8(QJsonDocument(routes).toJson(QJsonDocument::Compact))});
    QDeadlineTimer deadline(20000);
    while (m_port == 0 && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
      m_process.waitForReadyRead(100);
      readOutput();
    }
  }

  ~HttpsStub() {
    m_process.kill();
    m_process.waitForFinished();
  }

  HttpsStub(const HttpsStub &) = delete;
  HttpsStub &operator=(const HttpsStub &) = delete;

  static QJsonObject reply(int status, const QByteArray &body) {
    return {{QStringLiteral("status"), status},
            {QStringLiteral("body"), QString::fromUtf8(body)}};
  }
  static QJsonObject hang() { return {{QStringLiteral("hang"), true}}; }

  bool isRunning() const { return m_port != 0; }
  QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }
  QString caFile() const { return m_directory.filePath(QStringLiteral("ca.pem")); }

  const QList<StubRequest> &requests() {
    readOutput();
    return m_requests;
  }
  qsizetype requestCount() { return requests().size(); }

  // Makes outgoing TLS trust this stub's CA, through the one hook the server has for it.
  void trustCa() const {
    const test_support::LogCapture quiet;
    qputenv(CaCertificateLoader::kExtraCaFileVariable, caFile().toLocal8Bit());
    CaCertificateLoader::loadExtraCaCertificates();
    qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
  }

 private:
  void readOutput() {
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
      const QByteArray line = m_buffer.left(end);
      m_buffer.remove(0, end + 1);
      if (line.startsWith("port ")) {
        m_port = line.mid(5).toInt();
        continue;
      }
      const QJsonObject object = QJsonDocument::fromJson(line).object();
      m_requests.append({object.value(QStringLiteral("method")).toString(),
                         object.value(QStringLiteral("path")).toString(),
                         object.value(QStringLiteral("query")).toString(),
                         object.value(QStringLiteral("headers")).toObject(),
                         object.value(QStringLiteral("body")).toString().toLatin1()});
    }
  }

  QTemporaryDir m_directory;
  QProcess m_process;
  QByteArray m_buffer;
  int m_port = 0;
  QList<StubRequest> m_requests;
};

// Keeps the process-wide TLS defaults of one test from reaching the next.
class SslDefaultsGuard {
 public:
  SslDefaultsGuard() : m_saved(QSslConfiguration::defaultConfiguration()) {}
  ~SslDefaultsGuard() { QSslConfiguration::setDefaultConfiguration(m_saved); }

 private:
  QSslConfiguration m_saved;
};

}  // namespace push_test
