#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>

#include "SplitDelivery.h"

class QTcpSocket;

// A server on 127.0.0.1 for the tests of a client's reader: it plays one conversation from a
// script, each answer once the client has written all of the requests up to it.
namespace split_delivery {

// One request of the client (empty for what the peer says first) and the peer's whole answer.
struct Exchange {
  QByteArray request;
  QByteArray answer;
};

// Answers at once and in one write, except on the connection it was told to leave to the test,
// which writes the answers itself (in pieces). After the last answer it only listens.
class ScriptedPeer : public QTcpServer {
 public:
  explicit ScriptedPeer(QList<Exchange> exchanges);

  quint16 port() const { return serverPort(); }
  void leaveNextConnectionToTest();
  QTcpSocket *socketLeftToTest() const { return m_socketLeftToTest; }
  const QByteArray &receivedOnSocketLeftToTest() const { return m_receivedOnSocketLeftToTest; }
  int openConnectionCount() const { return m_openConnectionCount; }

  // The bytes of the requests up to and including the one of the exchange.
  qsizetype requestEnd(qsizetype exchange) const;

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  QList<Exchange> m_exchanges;
  bool m_isNextLeftToTest = false;
  QPointer<QTcpSocket> m_socketLeftToTest;
  QByteArray m_receivedOnSocketLeftToTest;
  int m_openConnectionCount = 0;
};

// The cuts of the delivery that fall inside [begin, end), counted from begin: the part of a
// delivery planned over a whole stream that falls on one answer.
Delivery within(const Delivery &delivery, qsizetype begin, qsizetype end);

// Once what was deleted is gone, turns of the main thread's event loop find nothing to do: no
// timer, socket or re-posted call keeps it busy.
bool eventLoopIsIdle();

}  // namespace split_delivery
