#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace test_support {

// BER octets written by hand, independent of the client's own writer.
namespace raw_ldap {

inline QByteArray length(qint64 size) {
  if (size < 0x80) {
    return QByteArray(1, char(size));
  }
  QByteArray octets;
  for (qint64 rest = size; rest > 0; rest >>= 8) {
    octets.prepend(char(rest & 0xFF));
  }
  return char(0x80 | octets.size()) + octets;
}

inline QByteArray element(quint8 identifier, const QByteArray &content) {
  return char(identifier) + length(content.size()) + content;
}

inline QByteArray message(qint32 messageId, const QByteArray &protocolOp) {
  QByteArray id;
  for (qint32 rest = messageId;; rest >>= 8) {
    id.prepend(char(rest & 0xFF));
    if (rest < 0x80) {
      break;
    }
  }
  return element(0x30, element(0x02, id) + protocolOp);
}

// An LDAPResult in the protocol operation of the identifier (0x61 a bind response, 0x65 a
// search result done).
inline QByteArray result(qint32 messageId, quint8 identifier, quint8 code) {
  return message(messageId, element(identifier, element(0x0A, QByteArray(1, char(code))) +
                                                    element(0x04, {}) + element(0x04, {})));
}

using Attributes = QList<QPair<QString, QList<QByteArray>>>;

inline QByteArray entry(qint32 messageId, const QString &dn, const Attributes &attributes) {
  QByteArray list;
  for (const auto &[type, values] : attributes) {
    QByteArray set;
    for (const QByteArray &value : values) {
      set += element(0x04, value);
    }
    list += element(0x30, element(0x04, type.toUtf8()) + element(0x31, set));
  }
  return message(messageId, element(0x64, element(0x04, dn.toUtf8()) + element(0x30, list)));
}

}  // namespace raw_ldap

// A directory server on 127.0.0.1 that answers what the test says, for what slapd never does:
// silence, unknown ids, unreadable entries, endless or oversized answers. Each request of the
// client is handed to answer with its protocol operation's identifier (0x60 bind, 0x63 search)
// and message id; its octets are written at once. A stream, once set, is written in chunks as
// fast as the client takes them, until it gives an empty chunk or the connection closes.
class RawLdapPeer : public QTcpServer {
 public:
  using Answer = std::function<QByteArray(quint8 identifier, qint32 messageId)>;
  using Stream = std::function<QByteArray()>;

  explicit RawLdapPeer(Answer answer) : m_answer(std::move(answer)) {
    listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
  }

  quint16 port() const { return serverPort(); }
  // Set from within answer to start writing after that answer.
  void startStream(Stream stream) { m_stream = std::move(stream); }
  // Called from within answer: the connection closes once that answer is written.
  void closeConnection() {
    if (m_socket != nullptr) {
      m_socket->disconnectFromHost();
    }
  }
  qint64 streamedOctets() const { return m_streamedOctets; }
  int requestCount() const { return m_requestCount; }
  bool hasOpenConnection() const { return m_socket != nullptr && m_socket->isOpen(); }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    m_socket = socket;
    m_received.clear();
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
      m_received += socket->readAll();
      takeRequests(socket);
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

 private:
  // Requests are small: short-form or one- to four-octet lengths.
  void takeRequests(QTcpSocket *socket) {
    for (;;) {
      if (m_received.size() < 2) {
        return;
      }
      const quint8 first = quint8(m_received.at(1));
      const int lengthOctets = first < 0x80 ? 0 : first & 0x7F;
      if (m_received.size() < 2 + lengthOctets) {
        return;
      }
      qint64 size = first < 0x80 ? first : 0;
      for (int i = 0; i < lengthOctets; ++i) {
        size = (size << 8) | quint8(m_received.at(2 + i));
      }
      const qint64 end = 2 + lengthOctets + size;
      if (m_received.size() < end) {
        return;
      }
      const QByteArray content = m_received.mid(2 + lengthOctets, size);
      m_received.remove(0, end);
      // 02 len id, then the operation's identifier.
      const int idSize = quint8(content.at(1));
      qint32 messageId = 0;
      for (int i = 0; i < idSize; ++i) {
        messageId = (messageId << 8) | quint8(content.at(2 + i));
      }
      ++m_requestCount;
      const QByteArray answer = m_answer(quint8(content.at(2 + idSize)), messageId);
      if (!answer.isEmpty()) {
        socket->write(answer);
      }
      pump(socket);
    }
  }

  void pump(QTcpSocket *socket) {
    while (m_stream && socket->state() == QAbstractSocket::ConnectedState &&
           socket->bytesToWrite() < 256 * 1024) {
      const QByteArray chunk = m_stream();
      if (chunk.isEmpty()) {
        m_stream = nullptr;
        return;
      }
      m_streamedOctets += chunk.size();
      socket->write(chunk);
    }
  }

  Answer m_answer;
  Stream m_stream;
  QPointer<QTcpSocket> m_socket;
  QByteArray m_received;
  qint64 m_streamedOctets = 0;
  int m_requestCount = 0;
};

}  // namespace test_support
