/*
 * Plays a list of request and answer exchanges to its connections. Progress goes by the number of
 * bytes received; their content is not compared. Each connection starts the script afresh, except
 * one left to the test, whose bytes are only collected. The free functions cut a delivery down to
 * a range and tell whether the event loop has gone quiet.
 */
#include "ScriptedPeer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <utility>

namespace split_delivery {
namespace {

// Counts the events of the main thread while it lives.
class EventCounter : public QObject {
 public:
  EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count() const { return m_count; }

 protected:
  bool eventFilter(QObject *, QEvent *) override {
    ++m_count;
    // False lets the event go on to its receiver.
    return false;
  }

 private:
  int m_count = 0;
};

}  // namespace

ScriptedPeer::ScriptedPeer(QList<Exchange> exchanges) : m_exchanges(std::move(exchanges)) {
  listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
}

void ScriptedPeer::leaveNextConnectionToTest() {
  m_isNextLeftToTest = true;
  m_socketLeftToTest = nullptr;
}

// Counts the given exchange too: requests of 10 and 5 bytes end at 10 and 15.
qsizetype ScriptedPeer::requestEnd(qsizetype exchange) const {
  qsizetype end = 0;
  for (qsizetype i = 0; i <= exchange; ++i) {
    end += m_exchanges.at(i).request.size();
  }
  return end;
}

void ScriptedPeer::incomingConnection(qintptr descriptor) {
  auto *socket = new QTcpSocket(this);
  socket->setSocketDescriptor(descriptor);
  ++m_openConnectionCount;
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    --m_openConnectionCount;
    socket->deleteLater();
  });
  // Reading the flag also clears it, so just one connection is set aside.
  if (std::exchange(m_isNextLeftToTest, false)) {
    m_socketLeftToTest = socket;
    m_receivedOnSocketLeftToTest.clear();
    connect(socket, &QTcpSocket::readyRead, this,
            [this, socket] { m_receivedOnSocketLeftToTest += socket->readAll(); });
    return;
  }
  // Shared pointers keep this connection's progress alive in the lambda after this method returns.
  auto received = std::make_shared<QByteArray>();
  auto answered = std::make_shared<qsizetype>(0);
  const auto answer = [this, socket, received, answered] {
    *received += socket->readAll();
    // One read can complete several requests, and an empty request is complete as soon as its turn
    // comes.
    while (*answered < m_exchanges.size() && received->size() >= requestEnd(*answered)) {
      socket->write(m_exchanges.at((*answered)++).answer);
    }
  };
  connect(socket, &QTcpSocket::readyRead, this, answer);
  // What the peer says first needs no request.
  answer();
}

Delivery within(const Delivery &delivery, qsizetype begin, qsizetype end) {
  Delivery part{delivery.name, {}, delivery.pauseMillis};
  for (const qsizetype cut : delivery.cuts) {
    // Cuts on the edges split nothing inside the range: from 10 to 20, cuts at 10, 14 and 20 leave
    // one at 4.
    if (cut > begin && cut < end) {
      part.cuts.append(cut - begin);
    }
  }
  return part;
}

bool eventLoopIsIdle() {
  // Work already waiting is done before the counter exists, so that only events arising afterwards
  // count.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EventCounter counter;
  // Several rounds also catch events that keep causing new ones.
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
  }
  return counter.count() == 0;
}

}  // namespace split_delivery
