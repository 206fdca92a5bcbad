// A search whose entries arrive in one burst, through the client's socket and receive path,
// against a plain socket reading the same octets; both from a server on loopback. Run at two
// sizes to show the receive path linear in the entries.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "Asn1ArgList.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPMessage.h"
#include "impl/LDAPMessageEnvelope.h"

using namespace ldap_impl;

namespace {

QByteArray response(qint32 messageId, qint32 protocolOp, const Asn1ArgList &elements) {
  Asn1ArgList message;
  message.addInteger(messageId);
  message.addElement(Asn1Identifier(Asn1Identifier::Application, 1, protocolOp),
                     elements.toByteArray());
  return LDAPMessageEnvelope::fromContent(message.toByteArray()).toByteArray();
}

Asn1ArgList successResult() {
  Asn1ArgList result;
  result.addEnumerated(0);
  result.addOctetString(QByteArray());
  result.addOctetString(QByteArray());
  return result;
}

// The entries of a search of id messageId, then its SearchResultDone.
QByteArray searchBurst(qint32 messageId, int count) {
  QByteArray burst;
  for (int i = 0; i < count; ++i) {
    const QByteArray uid = "user" + QByteArray::number(i);
    Asn1ArgList attributes;
    for (const auto &[type, value] : {std::pair<QString, QByteArray>{"uid", uid},
                                      {"cn", "User " + uid},
                                      {"mail", uid + "@example.org"}}) {
      Asn1ArgList values;
      values.addOctetString(value);
      Asn1ArgList attribute;
      attribute.addOctetString(type);
      attribute.addSet(values);
      attributes.addSequence(attribute);
    }
    Asn1ArgList entry;
    entry.addOctetString("uid=" + uid + ",ou=people,dc=example,dc=org");
    entry.addSequence(attributes);
    burst += response(messageId, LDAPMessage::SearchResultEntry, entry);
  }
  return burst + response(messageId, LDAPMessage::SearchResultDone, successResult());
}

void waitFor(const std::function<bool()> &condition) {
  while (!condition()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Answers every read of its one connection with what reply gives for the octets read so far.
class BurstServer : public QTcpServer {
 public:
  std::function<QByteArray(const QByteArray &)> reply;

  BurstServer() { listen(QHostAddress::LocalHost, 0); }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      const QByteArray answer = reply(socket->readAll());
      if (!answer.isEmpty()) {
        socket->write(answer);
      }
    });
  }
};

void BM_SearchBurstThroughClient(benchmark::State &state) {
  const int count = int(state.range(0));
  BurstServer server;
  qint32 nextSearchId = 2;
  QByteArray burst;
  bool isBound = false;
  // The bind, then one search per iteration.
  server.reply = [&](const QByteArray &) -> QByteArray {
    if (!isBound) {
      isBound = true;
      return response(1, LDAPMessage::BindResponse, successResult());
    }
    return burst;
  };
  LDAPClientImpl client(nullptr);
  client.connect(QStringLiteral("127.0.0.1"), server.serverPort(), false);
  waitFor([&] { return client.state() == LdapClient::Connected; });
  client.bind(QStringLiteral("cn=admin"), QStringLiteral("pw"));
  waitFor([&] { return client.state() == LdapClient::Bound; });
  const LdapSearchParams params(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                                LdapSearchParams::DerefAlways, 0, 30, false,
                                LdapSearchFilterPointer(new LdapSearchPresentFilter(
                                    QStringLiteral("uid"))),
                                {});
  for (auto _ : state) {
    state.PauseTiming();
    burst = searchBurst(nextSearchId++, count);
    state.ResumeTiming();
    LdapSearchResults *results = client.search(params);
    waitFor([&] { return results->state() != LdapSearchResults::Pending; });
    if (results->entries().size() != count) {
      state.SkipWithError("entries lost");
    }
    delete results;
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() * burst.size());
}
BENCHMARK(BM_SearchBurstThroughClient)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Baseline: the same octets, read by a plain socket from the same kind of server.
void BM_SearchBurstPlainRead(benchmark::State &state) {
  const int count = int(state.range(0));
  const QByteArray burst = searchBurst(2, count);
  BurstServer server;
  server.reply = [&](const QByteArray &) { return burst; };
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
  waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; });
  for (auto _ : state) {
    socket.write("x");
    qsizetype read = 0;
    waitFor([&] {
      read += socket.readAll().size();
      return read >= burst.size();
    });
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() * burst.size());
}
BENCHMARK(BM_SearchBurstPlainRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
