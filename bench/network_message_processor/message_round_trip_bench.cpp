// One client creating text messages one at a time: the round trip from writing the request on
// a loopback socket to reading its answer, each message committed by the server in its own
// turn. The baseline, measured alternately in the same run, is one bare SQLite commit of a row
// of the same shape in a database file in the same temporary directory, in the journal mode of
// the server's file (the label) and with the same sync level. "round_trip_to_commit" is the
// ratio of their medians; with one sync per commit on both sides it says what the server adds
// around the sync. The answer leaves only after the COMMIT of its turn.
//
// Sixteen clients, each with one message in flight at a time, measure what the server gets
// through when turns take the messages of many clients into one commit: messages per second,
// next to the bare commits per second of the same file system in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DataFrame.h"
#include "LoopbackServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "core/Response.h"
#include "text_message/create/CreateTextMessageRequest.h"

namespace {

using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Response;

constexpr qint64 kUser = 1;
constexpr qint64 kRoom = 1;
constexpr int kMessagesPerIteration = 100;
const QString kText = QStringLiteral("A message of ordinary length, about as long as most are.");

// The server's TEXT_MESSAGE table, and one row as the server stores it.
const char kCreateTable[] =
    "CREATE TABLE TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, "
    "ROOM_ID INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE "
    "INTEGER NOT NULL, TEXT_MARKUP_TYPE INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES "
    "BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)";
const char kInsert[] = "INSERT INTO TEXT_MESSAGE VALUES (?, 1, 1, 0, 1, 1, ?, ?, ?, ?)";

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double percentile99(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[(values.size() * 99) / 100];
}

QByteArray pragmaValue(sqlite3 *connection, const char *pragma) {
  sqlite3_stmt *statement = nullptr;
  QByteArray value;
  if (sqlite3_prepare_v2(connection, pragma, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  return value;
}

// The bare commit: one autocommitted insert, so one transaction, in a file beside the server's
// database, in the journal mode that the server's file is in.
class BareDatabase {
 public:
  explicit BareDatabase(const QString &serverDatabasePath) {
    sqlite3 *server = nullptr;
    if (sqlite3_open_v2(serverDatabasePath.toUtf8().constData(), &server, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
      std::abort();
    }
    m_journalMode = pragmaValue(server, "PRAGMA journal_mode");
    sqlite3_close(server);
    // The sync level belongs to a connection, not to the file: FULL is the server's (and
    // SQLite's default in either journal mode).
    const QByteArray path =
        (QFileInfo(serverDatabasePath).absolutePath() + QStringLiteral("/bare.db")).toUtf8();
    const QByteArray pragmas = "PRAGMA journal_mode = " + m_journalMode +
                               "; PRAGMA synchronous = FULL;";
    if (sqlite3_open_v2(path.constData(), &m_connection, 0x02050006, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_connection, pragmas.constData(), nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(m_connection, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_connection, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &m_insert,
                           nullptr) != SQLITE_OK) {
      std::abort();
    }
  }
  ~BareDatabase() {
    sqlite3_finalize(m_insert);
    sqlite3_close(m_connection);
  }

  const QByteArray &journalMode() const { return m_journalMode; }

  bool commitOneRow() {
    ++m_id;
    const QByteArray text = kText.toUtf8();
    const QByteArray properties(24, '\1');
    sqlite3_bind_int64(m_insert, 1, m_id);
    sqlite3_bind_text(m_insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(m_insert, 3, properties.constData(), int(properties.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(m_insert, 4, 1000 + m_id);
    sqlite3_bind_int64(m_insert, 5, 1000 + m_id);
    const int result = sqlite3_step(m_insert);
    sqlite3_reset(m_insert);
    return result == SQLITE_DONE;
  }

 private:
  QByteArray m_journalMode;
  sqlite3 *m_connection = nullptr;
  sqlite3_stmt *m_insert = nullptr;
  qint64 m_id = 0;
};

// Reads the client's frames and notes the answer to the request it waits for.
struct AnswerReader {
  QByteArray buffer;
  qint32 awaited = 0;
  bool answered = false;
  bool failed = false;

  void read(QTcpSocket *socket) {
    LoopbackServer::readMessages(socket, &buffer, [this](const NetworkMessage &message) {
      if (message.type() == NetworkMessageType::CreateTextMessageResponse) {
        const auto &response = static_cast<const Response &>(message);
        if (response.requestId() == awaited) {
          answered = true;
          failed = response.error().isError();
        }
      }
    });
  }
};

void BM_CreateMessageRoundTrip_VsBareCommit(benchmark::State &state) {
  const QuietMessages quiet;
  LoopbackServer loopback;
  StorageCache *storage = loopback.storage();
  storage->userDao()->insertOrReplaceUser(User(kUser, QStringLiteral("user"), QString(),
                                               UserStatus::Active, false, UserProperties(), 1, 1));
  storage->roomDao()->insertOrReplaceRoom(
      Room(kRoom, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
  storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
      UserToRoomRelation(kUser, kRoom, UserToRoomRelationProperties()));
  MorvekServer *server = loopback.start();
  NetworkMessageProcessor processor(server, nullptr);
  // As the application wires them.
  QObject::connect(server, &MorvekServer::networkMessage, &processor,
                   &NetworkMessageProcessor::onNetworkMessage);
  const LoopbackServer::Client client = loopback.connect(loopback.createSession(kUser));
  AnswerReader reader;
  QObject::connect(client.socket, &QTcpSocket::readyRead, client.socket,
                   [&reader, socket = client.socket] { reader.read(socket); });
  LoopbackServer::endTurn();
  BareDatabase bare(storage->databaseFilePathName());

  std::vector<double> roundTrips;
  std::vector<double> commits;
  qint32 requestId = 0;
  bool failed = false;
  QElapsedTimer timer;
  for (auto _ : state) {
    for (int i = 0; i < kMessagesPerIteration; ++i) {
      reader.awaited = ++requestId;
      reader.answered = false;
      const QByteArray frame =
          DataFrame(CreateTextMessageRequest(requestId, kRoom, 0, TextMessageType::Regular,
                                             TextMarkupType::TextPlain, kText, QByteArray())
                        .toByteArray(false))
              .toByteArray();
      timer.start();
      client.socket->write(frame);
      while (!reader.answered) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      }
      roundTrips.push_back(double(timer.nsecsElapsed()) / 1e3);
      failed |= reader.failed;

      timer.start();
      failed |= !bare.commitOneRow();
      commits.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
  }
  if (failed) {
    state.SkipWithError("a message was refused or a bare commit failed");
    return;
  }
  const double roundTrip = median(roundTrips);
  const double commit = median(commits);
  state.counters["round_trip_p50_us"] = roundTrip;
  state.counters["round_trip_p99_us"] = percentile99(roundTrips);
  state.counters["bare_commit_p50_us"] = commit;
  state.counters["bare_commit_p99_us"] = percentile99(commits);
  state.counters["round_trip_to_commit"] = roundTrip / commit;
  state.SetLabel(("journal_mode=" + bare.journalMode()).toStdString());
}
BENCHMARK(BM_CreateMessageRoundTrip_VsBareCommit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// The server with one room of `clientCount` sessions of one user, each on a connection of its
// own whose reader notes the answers to its requests.
struct SixteenClientRun {
  static constexpr int kClients = 16;

  LoopbackServer loopback;
  std::unique_ptr<NetworkMessageProcessor> processor;
  std::vector<LoopbackServer::Client> clients;
  std::vector<std::unique_ptr<AnswerReader>> readers;

  SixteenClientRun() {
    StorageCache *storage = loopback.storage();
    storage->userDao()->insertOrReplaceUser(User(kUser, QStringLiteral("user"), QString(),
                                                 UserStatus::Active, false, UserProperties(), 1,
                                                 1));
    storage->roomDao()->insertOrReplaceRoom(
        Room(kRoom, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
    storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(kUser, kRoom, UserToRoomRelationProperties()));
    MorvekServer *server = loopback.start();
    processor = std::make_unique<NetworkMessageProcessor>(server, nullptr);
    QObject::connect(server, &MorvekServer::networkMessage, processor.get(),
                     &NetworkMessageProcessor::onNetworkMessage);
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(loopback.connect(loopback.createSession(kUser)));
      readers.push_back(std::make_unique<AnswerReader>());
      QObject::connect(clients.back().socket, &QTcpSocket::readyRead, clients.back().socket,
                       [reader = readers.back().get(), socket = clients.back().socket] {
                         reader->read(socket);
                       });
    }
    LoopbackServer::endTurn();
  }

  void send(int client, qint32 requestId) {
    readers[client]->awaited = requestId;
    readers[client]->answered = false;
    clients[client].socket->write(
        DataFrame(CreateTextMessageRequest(requestId, kRoom, 0, TextMessageType::Regular,
                                           TextMarkupType::TextPlain, kText, QByteArray())
                      .toByteArray(false))
            .toByteArray());
  }
};

void BM_SixteenClientsMessagesPerSecond_VsBareCommit(benchmark::State &state) {
  const QuietMessages quiet;
  SixteenClientRun run;
  BareDatabase bare(run.loopback.storage()->databaseFilePathName());
  constexpr int kMessagesPerClient = 25;
  qint32 requestId = 0;
  bool failed = false;
  qint64 messages = 0;
  double serverSeconds = 0;
  double bareSeconds = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    std::vector<int> left(SixteenClientRun::kClients, kMessagesPerClient);
    int busy = 0;
    timer.start();
    for (int i = 0; i < SixteenClientRun::kClients; ++i) {
      run.send(i, ++requestId);
      ++busy;
    }
    while (busy > 0) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      for (int i = 0; i < SixteenClientRun::kClients; ++i) {
        AnswerReader &reader = *run.readers[i];
        if (left[i] == 0 || !reader.answered) {
          continue;
        }
        failed |= reader.failed;
        ++messages;
        if (--left[i] == 0) {
          --busy;
        } else {
          run.send(i, ++requestId);
        }
      }
    }
    serverSeconds += double(timer.nsecsElapsed()) / 1e9;
    // As many bare commits, one after another.
    timer.start();
    for (int i = 0; i < SixteenClientRun::kClients * kMessagesPerClient; ++i) {
      failed |= !bare.commitOneRow();
    }
    bareSeconds += double(timer.nsecsElapsed()) / 1e9;
  }
  if (failed) {
    state.SkipWithError("a message was refused or a bare commit failed");
    return;
  }
  state.counters["messages_per_s"] = double(messages) / serverSeconds;
  state.counters["bare_commits_per_s"] = double(messages) / bareSeconds;
  state.SetLabel(("journal_mode=" + bare.journalMode()).toStdString());
}
BENCHMARK(BM_SixteenClientsMessagesPerSecond_VsBareCommit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseRealTime();

}  // namespace
