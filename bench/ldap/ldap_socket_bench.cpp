// A search whose entries arrive in one burst, through the client's socket and receive path,
// against a plain socket reading the same octets; both from a server on loopback. Run at two
// sizes to show the receive path linear in the entries. And the longest the main thread is held
// while one entry near the message size limit arrives and is decoded, next to decoding it alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <future>

#include "Asn1ArgList.h"
#include "LargeEntries.h"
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

void connectAndBind(LDAPClientImpl &client, quint16 port) {
  client.connect(QStringLiteral("127.0.0.1"), port, false);
  waitFor([&] { return client.state() == LdapClient::Connected; });
  client.bind(QStringLiteral("cn=admin"), QStringLiteral("pw"));
  waitFor([&] { return client.state() == LdapClient::Bound; });
}

LdapSearchParams uidSearch() {
  return LdapSearchParams(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                          LdapSearchParams::DerefAlways, 0, 30, false,
                          LdapSearchFilterPointer(new LdapSearchPresentFilter(
                              QStringLiteral("uid"))),
                          {});
}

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
  connectAndBind(client, server.serverPort());
  const LdapSearchParams params = uidSearch();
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

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The longest gap between two turns of the main thread's event loop while it lives: a zero
// timer fires once per turn.
class TurnGapProbe {
 public:
  TurnGapProbe() {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      m_longestMillis =
          qMax(m_longestMillis, std::chrono::duration<double, std::milli>(now - m_last).count());
      m_last = now;
    });
    m_last = Clock::now();
    m_timer.start();
  }
  double longestMillis() const { return m_longestMillis; }

 private:
  QTimer m_timer;
  Clock::time_point m_last;
  double m_longestMillis = 0;
};

// A burst server on a thread of its own, so that writing 16 MiB is not the main thread's time.
// Answers the bind, then every search with the burst of the moment.
class BurstServerThread {
 public:
  BurstServerThread() {
    m_context.moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
          m_server = std::make_unique<BurstServer>();
          m_server->reply = [this, isBound = false](const QByteArray &) mutable -> QByteArray {
            if (!isBound) {
              isBound = true;
              return response(1, LDAPMessage::BindResponse, successResult());
            }
            QMutexLocker lock(&m_mutex);
            return m_burst;
          };
          m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
  }
  ~BurstServerThread() {
    QMetaObject::invokeMethod(&m_context, [this] { m_server.reset(); },
                              Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
  }
  quint16 port() const { return m_port; }
  void setBurst(const QByteArray &burst) {
    QMutexLocker lock(&m_mutex);
    m_burst = burst;
  }

 private:
  QThread m_thread;
  QObject m_context;
  std::unique_ptr<BurstServer> m_server;
  quint16 m_port = 0;
  QMutex m_mutex;
  QByteArray m_burst;
};

// Runs work on one thread that stays for the whole benchmark, as the client's worker does, and
// waits for it.
class SideThread {
 public:
  SideThread() {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
  }
  void run(const std::function<void()> &work) {
    std::promise<void> done;
    m_pool.start([&] {
      work();
      done.set_value();
    });
    done.get_future().wait();
  }

 private:
  QThreadPool m_pool;
};

// Per iteration, one search answered with one entry of the shape near the size limit: the
// main thread's longest hold from the search until its end, next to the same entry decoded
// alone, and what freeing the entry then costs the thread that lets it go.
void BM_LargeEntryLongestMainThreadHold(benchmark::State &state) {
  const int shape = int(state.range(0));
  BurstServerThread server;
  qint32 nextSearchId = 2;
  SideThread side;
  LDAPClientImpl client(nullptr);
  connectAndBind(client, server.port());
  const LdapSearchParams params = uidSearch();
  double holdMillis = 0;
  double decodeMillis = 0;
  double releaseMillis = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const qint32 messageId = nextSearchId++;
    // Built, decoded and freed on the side thread: a million blocks freed by the main thread
    // would be merged by its allocator during the search and charged to it.
    QByteArray content;
    side.run([&] {
      content = ldap_bench::largeEntryContent(shape, messageId);
      const Clock::time_point decodeStart = Clock::now();
      auto decoded = LDAPMessage::createFromByteArray(content);
      decodeMillis += millisSince(decodeStart);
      benchmark::DoNotOptimize(decoded.get());
    });
    server.setBurst(LDAPMessageEnvelope::fromContent(content).toByteArray() +
                    response(messageId, LDAPMessage::SearchResultDone, successResult()));
    state.ResumeTiming();
    LdapSearchResults *results = nullptr;
    {
      TurnGapProbe probe;
      results = client.search(params);
      waitFor([&] { return results->state() != LdapSearchResults::Pending; });
      holdMillis += probe.longestMillis();
    }
    state.PauseTiming();
    QList<LdapEntry> entries = results->entries();
    delete results;
    if (entries.size() != 1) {
      state.SkipWithError("entry lost");
    }
    // What the owner of the results pays, on whichever thread lets the entry go.
    side.run([&] {
      const Clock::time_point releaseStart = Clock::now();
      entries.clear();
      releaseMillis += millisSince(releaseStart);
    });
    state.ResumeTiming();
  }
  const double iterations = double(state.iterations());
  state.counters["hold_ms"] = holdMillis / iterations;
  state.counters["decode_alone_ms"] = decodeMillis / iterations;
  state.counters["hold_to_decode"] = holdMillis / decodeMillis;
  state.counters["release_ms"] = releaseMillis / iterations;
}
BENCHMARK(BM_LargeEntryLongestMainThreadHold)
    ->ArgName("shape")
    ->DenseRange(ldap_bench::ManyValues, ldap_bench::FewHugeValues)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
