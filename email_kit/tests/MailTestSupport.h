#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <memory>

#include "CaCertificateLoader.h"
#include "EmailMessage.h"
#include "WaitUntil.h"
#include "SmtpClient.h"

namespace email_kit_test {

inline QByteArray fixture(const QString &name) {
  QFile file(QStringLiteral(":/fixtures/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture as a file of that name in the directory, for programs outside the test.
inline QString copyFixture(const QString &name, const QString &directory) {
  const QString path = directory + QLatin1Char('/') + name;
  QFile::remove(path);
  return QFile::copy(QStringLiteral(":/fixtures/") + name, path) ? path : QString();
}

using test_support::waitUntil;

// Turns of the event loop in which a retry would have started, with the reconnect delay at 0.
inline void letRetriesHappen() {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

// Trusts the test CA through the MORVEK_EXTRA_CA_FILE hook while it lives; the default TLS
// configuration and the variable are put back afterwards.
class TrustedTestCa {
 public:
  explicit TrustedTestCa(const QString &caFilePath)
      : m_original(QSslConfiguration::defaultConfiguration()),
        m_savedVariable(qgetenv(CaCertificateLoader::kExtraCaFileVariable)) {
    qputenv(CaCertificateLoader::kExtraCaFileVariable, caFilePath.toLocal8Bit());
    CaCertificateLoader::loadExtraCaCertificates();
  }
  ~TrustedTestCa() {
    QSslConfiguration::setDefaultConfiguration(m_original);
    if (m_savedVariable.isNull()) {
      qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
    } else {
      qputenv(CaCertificateLoader::kExtraCaFileVariable, m_savedVariable);
    }
  }
  TrustedTestCa(const TrustedTestCa &) = delete;
  TrustedTestCa &operator=(const TrustedTestCa &) = delete;

 private:
  QSslConfiguration m_original;
  QByteArray m_savedVariable;
};

// One answer of the scripted server: the bytes it writes, then what it does.
struct ServerStep {
  enum Action { None, StartTls, Close };

  QByteArray reply;
  Action action = None;
  // The client's next unit is the DATA content, read up to its closing line.
  bool expectsContent = false;
};

inline ServerStep reply(const QByteArray &bytes, ServerStep::Action action = ServerStep::None) {
  return {bytes, action, false};
}
// The 354 go-ahead for the content.
inline ServerStep dataReply(const QByteArray &bytes = "354 go ahead\r\n") {
  return {bytes, ServerStep::None, true};
}

// An SMTP server on 127.0.0.1 that answers from a script: the greeting (step 0) when a client
// connects (after the TLS handshake with implicit TLS), then one step for every line, or DATA
// content, the client sends. Each connection takes the script of its index, the last one
// repeating; past the end of a script it answers nothing. Records what every client wrote.
class ScriptedSmtpServer : public QTcpServer {
 public:
  explicit ScriptedSmtpServer(QList<QList<ServerStep>> scripts, bool isImplicitTls = false,
                              const QString &certificateName = QStringLiteral("server"))
      : m_scripts(std::move(scripts)), m_isImplicitTls(isImplicitTls) {
    m_certificate = QSslCertificate(fixture(certificateName + ".pem"));
    m_key = QSslKey(fixture(certificateName + ".key"), QSsl::Rsa);
    listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
  }

  quint16 port() const { return serverPort(); }
  // What each connection's client wrote, decrypted, in connection order.
  const QList<QByteArray> &transcripts() const { return m_transcripts; }
  int connectionCount() const { return int(m_transcripts.size()); }
  bool isClosed(int connection) const { return m_connections.at(connection).isClosed; }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    const int index = int(m_connections.size());
    Connection connection;
    connection.socket = socket;
    connection.script = m_scripts.at(qMin(index, int(m_scripts.size()) - 1));
    m_connections.append(connection);
    m_transcripts.append(QByteArray());
    connect(socket, &QSslSocket::readyRead, this, [this, index] { onReadyRead(index); });
    connect(socket, &QAbstractSocket::disconnected, this,
            [this, index] { m_connections[index].isClosed = true; });
    if (m_isImplicitTls) {
      connect(socket, &QSslSocket::encrypted, this, [this, index] { answer(index); });
      socket->startServerEncryption();
    } else {
      answer(index);
    }
  }

 private:
  struct Connection {
    QPointer<QSslSocket> socket;
    QList<ServerStep> script;
    qsizetype nextStep = 0;
    bool isReadingContent = false;
    QByteArray pending;
    bool isClosed = false;
  };

  void onReadyRead(int index) {
    Connection &connection = m_connections[index];
    const QByteArray bytes = connection.socket->readAll();
    m_transcripts[index] += bytes;
    connection.pending += bytes;
    for (;;) {
      const QByteArray end = connection.isReadingContent ? "\r\n.\r\n" : "\r\n";
      const qsizetype at = connection.pending.indexOf(end);
      if (at < 0) {
        return;
      }
      connection.pending.remove(0, at + end.size());
      connection.isReadingContent = false;
      answer(index);
      if (!connection.socket) {
        return;
      }
    }
  }

  void answer(int index) {
    Connection &connection = m_connections[index];
    if (connection.nextStep >= connection.script.size() || !connection.socket) {
      return;
    }
    const ServerStep step = connection.script.at(connection.nextStep++);
    connection.isReadingContent = step.expectsContent;
    QSslSocket *socket = connection.socket;
    socket->write(step.reply);
    socket->flush();
    if (step.action == ServerStep::StartTls) {
      connection.pending.clear();
      socket->startServerEncryption();
    } else if (step.action == ServerStep::Close) {
      socket->disconnectFromHost();
    }
  }

  QList<QList<ServerStep>> m_scripts;
  bool m_isImplicitTls;
  QSslCertificate m_certificate;
  QSslKey m_key;
  QList<Connection> m_connections;
  QList<QByteArray> m_transcripts;
};

}  // namespace email_kit_test

namespace email_kit_test {

using Finished = QPair<QString, SmtpClientError>;

// A client of SmtpClient::create with every completion it reports; destroy() deletes it as its
// owner would.
struct RecordingClient {
  explicit RecordingClient(const SmtpClientConfig &config, const QString &sessionName = QString())
      : parent(std::make_unique<QObject>()),
        client(SmtpClient::create(config, sessionName, parent.get())) {
    QObject::connect(client, &SmtpClient::mailMessageSendingFinished,
                     [this](const QString &mailTag, const SmtpClientError &error) {
                       finished.append({mailTag, error});
                     });
  }
  void destroy() {
    parent.reset();
    client = nullptr;
  }

  std::unique_ptr<QObject> parent;
  SmtpClient *client;
  QList<Finished> finished;
};

// Admin to Bea, subject and body numbered.
inline EmailMessage numberedMail(int number) {
  return EmailMessage(
      EmailAddress(QStringLiteral("admin@example.test"), QStringLiteral("Ann Admin")),
      {EmailAddress(QStringLiteral("bea@example.test"), QStringLiteral("Bea"))},
      QStringLiteral("Subject %1").arg(number), QStringLiteral("Body %1").arg(number),
      EmailMessage::PlainText);
}

}  // namespace email_kit_test
