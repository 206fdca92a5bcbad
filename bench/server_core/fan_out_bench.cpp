// Fan-out of engine changes to the connections of the users concerned, on a server whose
// sessions are bound to real loopback connections.
//
// BM_MessageFanOut and BM_PresenceFanOut hand one new message (one presence change) of a
// member of a room of N members to the event handler (the presence manager), which finds the
// member connections and queues one copy on each. BM_BaselineSendLoop queues the same message
// on the same connections from a ready list. The ratio of the two times is what finding the
// receivers costs over sending to them; it must stay flat as N grows (no quadratic
// de-duplication). Draining the sockets between iterations is not timed.
//
// BM_RoomsOf50 creates one message through the engine in each of 50 rooms of 50 members (50
// senders, 2500 connections) and waits until every member connection has read its frame:
// items per second is messages per second, and p99_ms the 99th percentile of the time from the
// engine call to the frame being read at one member.
//
// BM_LastOf1000 creates one message through the engine in a room of 1000 members: p50_ms and
// p99_ms of the time from the engine call until the last member has read its frame;
// worker_us_per_frame and worker_sleeps_per_frame are the CPU time and the sleeps of the socket
// worker threads over the frames delivered.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <vector>

#include "DataFrame.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "EngineEventHandler.h"
#include "LoopbackServer.h"
#include "MorvekServer.h"
#include "PresenceStatusManager.h"
#include "QuietMessages.h"
#include "RoomEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TextMessageEngine.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "text_message/create/TextMessageCreatedEvent.h"

namespace {

void turn() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// CPU time and sleeps of the socket worker threads so far, from the kernel's per-thread counts.
struct SocketThreadsUsage {
  double cpuMicros = 0;
  qint64 sleeps = 0;
};

SocketThreadsUsage socketThreadsUsage() {
  SocketThreadsUsage usage;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("TcpSocketWorker")) {
      continue;
    }
    QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
    if (schedstat.open(QIODevice::ReadOnly)) {
      usage.cpuMicros += schedstat.readAll().split(' ').value(0).toDouble() / 1e3;
    }
    QFile status(tasks.filePath(task + QStringLiteral("/status")));
    if (status.open(QIODevice::ReadOnly)) {
      for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:")) {
          usage.sleeps += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
      }
    }
  }
  return usage;
}

// The client end of one connection: counts the frames it reads.
struct Reader {
  QTcpSocket *socket = nullptr;
  QByteArray buffer;
  qint64 frames = 0;
  int room = 0;
};

// Users 1..users, each with one desktop session bound to one connection. Rooms are made later,
// so that the presence announcements of the logins reach nobody.
class FanOutServer {
 public:
  explicit FanOutServer(int users) {
    m_loopback.start();
    for (int userId = 1; userId <= users; ++userId) {
      engine()->userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId),
                                              QStringLiteral("hash"), UserStatus::Active, false,
                                              UserProperties(), 1, 1));
      const LoopbackServer::Client client =
          m_loopback.connect(m_loopback.createSession(userId));
      m_connections.append(client.connection);
      auto reader = std::make_unique<Reader>();
      reader->socket = client.socket;
      Reader *raw = reader.get();
      QObject::connect(raw->socket, &QTcpSocket::readyRead, &m_readContext,
                       [this, raw] { read(raw); });
      m_readers.push_back(std::move(reader));
    }
    drain();
  }

  Engine *engine() const { return m_loopback.engine(); }
  MorvekServer *server() const { return m_loopback.server(); }
  const TcpConnectionList &connections() const { return m_connections; }
  std::vector<std::unique_ptr<Reader>> &readers() { return m_readers; }

  // Rooms of the given size over users 1.., each user in one room.
  void makeRooms(int rooms, int members) {
    for (int room = 0; room < rooms; ++room) {
      UserToRoomRelationSet relations;
      for (int i = 0; i < members; ++i) {
        const int userId = room * members + i + 1;
        relations.insert(UserToRoomRelation(userId, room + 1, UserToRoomRelationProperties()));
        m_readers.at(userId - 1)->room = room + 1;
      }
      engine()->roomEngine()->createRoom(Room(room + 1, RoomType::Public,
                                              QStringLiteral("room%1").arg(room + 1),
                                              RoomProperties(), 1, 1),
                                         relations);
    }
    drain();
  }

  // Runs the event loop until no frame has arrived for a while (set-up traffic), or until the
  // readers together have read the given number of frames more.
  void drain() {
    qint64 quiet = 0;
    qint64 last = totalFrames();
    while (quiet < 20) {
      turn();
      const qint64 now = totalFrames();
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
  }
  void waitForFrames(qint64 target) {
    while (totalFrames() < target) {
      turn();
    }
  }
  qint64 totalFrames() const { return m_totalFrames; }

  // Set while BM_RoomsOf50 measures: the send time of each room's message.
  std::vector<qint64> *sendTimes = nullptr;
  std::vector<qint64> latencies;
  QElapsedTimer clock;

 private:
  void read(Reader *reader) {
    reader->buffer.append(reader->socket->readAll());
    while (!DataFrame::readFrom(&reader->buffer, 1 << 24).isNull()) {
      ++reader->frames;
      ++m_totalFrames;
      if (sendTimes != nullptr && reader->room > 0) {
        latencies.push_back(clock.nsecsElapsed() - sendTimes->at(reader->room - 1));
      }
    }
  }

  LoopbackServer m_loopback;
  TcpConnectionList m_connections;
  std::vector<std::unique_ptr<Reader>> m_readers;
  qint64 m_totalFrames = 0;
  // Last, so it goes first: ~LoopbackServer lets the client sockets read once more, after the
  // readers are gone.
  QObject m_readContext;
};

TextMessage messageOf(qint64 userId, qint64 roomId, qint64 textMessageId) {
  return TextMessage(textMessageId, userId, roomId, 0, TextMessageType::Regular,
                     TextMarkupType::TextPlain, QStringLiteral("A message of ordinary length"),
                     TextMessageProperties(), 1, 1);
}

// One room of state.range(0) members; each iteration times send(server) and then, untimed,
// lets every member read the one frame it queued.
template <typename Send>
void runFanOut(benchmark::State &state, Send send) {
  QuietMessages quiet;
  const int members = static_cast<int>(state.range(0));
  FanOutServer server(members);
  server.makeRooms(1, members);
  for (auto _ : state) {
    send(server);
    state.PauseTiming();
    server.waitForFrames(server.totalFrames() + members);
    turn();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * members);
}

void BM_MessageFanOut(benchmark::State &state) {
  qint64 id = 0;
  runFanOut(state, [&id](FanOutServer &server) {
    const TextMessagesCreatedEngineEvent event(TextMessageSet(messageOf(1, 1, ++id)), true);
    server.server()->findChild<EngineEventHandler *>()->onEngineEvent(event);
  });
}
BENCHMARK(BM_MessageFanOut)->Arg(500)->Arg(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PresenceFanOut(benchmark::State &state) {
  bool busy = false;
  runFanOut(state, [&busy](FanOutServer &server) {
    PresenceStatusManager *presence = server.server()->presenceStatusManager();
    busy = !busy;
    presence->setPresenceStatus(1, busy ? PresenceStatus::BusyWorking : PresenceStatus::Available);
    // The deferred refresh, run here; the one it scheduled later finds nothing changed.
    presence->refreshFinalPresenceStatus(1);
  });
}
BENCHMARK(BM_PresenceFanOut)->Arg(500)->Arg(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BaselineSendLoop(benchmark::State &state) {
  qint64 id = 0;
  runFanOut(state, [&id](FanOutServer &server) {
    const client_server_protocol::TextMessageCreatedEvent message(messageOf(1, 1, ++id));
    for (TcpConnection *connection : server.connections()) {
      connection->sendToClient(message);
    }
  });
}
BENCHMARK(BM_BaselineSendLoop)->Arg(500)->Arg(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RoomsOf50(benchmark::State &state) {
  QuietMessages quiet;
  constexpr int kRooms = 50;
  constexpr int kMembers = 50;
  FanOutServer server(kRooms * kMembers);
  server.makeRooms(kRooms, kMembers);
  std::vector<qint64> sendTimes(kRooms);
  server.sendTimes = &sendTimes;
  server.clock.start();
  TextMessageEngine *messages = server.engine()->textMessageEngine();
  for (auto _ : state) {
    const qint64 target = server.totalFrames() + kRooms * kMembers;
    for (int room = 0; room < kRooms; ++room) {
      sendTimes[room] = server.clock.nsecsElapsed();
      messages->createTextMessage(room * kMembers + 1, room + 1, 0, TextMessageType::Regular,
                                  TextMarkupType::TextPlain,
                                  QStringLiteral("A message of ordinary length"),
                                  TextMessageProperties());
    }
    server.waitForFrames(target);
  }
  server.sendTimes = nullptr;
  std::vector<qint64> &latencies = server.latencies;
  if (!latencies.empty()) {
    const auto p99 = latencies.begin() + static_cast<qsizetype>(latencies.size() * 99 / 100);
    std::nth_element(latencies.begin(), p99, latencies.end());
    state.counters["p99_ms"] = double(*p99) / 1e6;
  }
  state.SetItemsProcessed(state.iterations() * kRooms);
}
BENCHMARK(BM_RoomsOf50)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LastOf1000(benchmark::State &state) {
  QuietMessages quiet;
  constexpr int kMembers = 1000;
  FanOutServer server(kMembers);
  server.makeRooms(1, kMembers);
  TextMessageEngine *messages = server.engine()->textMessageEngine();
  std::vector<double> lastMillis;
  QElapsedTimer clock;
  const SocketThreadsUsage before = socketThreadsUsage();
  for (auto _ : state) {
    const qint64 target = server.totalFrames() + kMembers;
    clock.start();
    messages->createTextMessage(1, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                QStringLiteral("A message of ordinary length"),
                                TextMessageProperties());
    server.waitForFrames(target);
    lastMillis.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  const SocketThreadsUsage after = socketThreadsUsage();
  const double frames = double(state.iterations() * kMembers);
  state.counters["worker_us_per_frame"] = (after.cpuMicros - before.cpuMicros) / frames;
  state.counters["worker_sleeps_per_frame"] = double(after.sleeps - before.sleeps) / frames;
  std::sort(lastMillis.begin(), lastMillis.end());
  if (!lastMillis.empty()) {
    state.counters["p50_ms"] = lastMillis.at(lastMillis.size() / 2);
    state.counters["p99_ms"] = lastMillis.at(lastMillis.size() * 99 / 100);
  }
}
BENCHMARK(BM_LastOf1000)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
