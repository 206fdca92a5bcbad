#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"

using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::CreateTextMessageResponse;
using client_server_protocol::TextMessageCreatedEvent;
using server_program::RunningServer;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

const QString kPassword = QStringLiteral("kill-test-secret");

// One logged-in connection that keeps a few messages in flight, each with a text of its own.
class Writer {
 public:
  Writer(int number, int round) : m_prefix(QStringLiteral("w%1-r%2-").arg(number).arg(round)) {}

  bool logIn(quint16 port) {
    if (!m_client.connectToServer(port)) {
      return false;
    }
    const auto handshake = m_client.handshake();
    const auto login = m_client.logIn(QStringLiteral("admin"), kPassword);
    return handshake != nullptr && !handshake->error().isError() && login != nullptr &&
           login->status() == LoginResponseStatus::Success;
  }

  // Keeps `inFlight` requests outstanding and collects the answers that came; every answer is
  // an id and the text it was given for, in `acknowledged`.
  void pump(qint64 roomId, int inFlight, QList<QPair<qint64, QString>> *acknowledged,
            QStringList *refusals) {
    const auto messages = m_client.receivedMessages();
    for (; m_read < messages.size(); ++m_read) {
      const auto response = messages.at(m_read).dynamicCast<CreateTextMessageResponse>();
      if (response.isNull() || !m_pending.contains(response->requestId())) {
        continue;
      }
      const QString text = m_pending.take(response->requestId());
      if (response->error().isError()) {
        refusals->append(response->error().errorText());
      } else {
        acknowledged->append({response->createdTextMessageId(), text});
      }
    }
    while (m_client.isConnected() && m_pending.size() < inFlight) {
      const qint32 requestId = m_client.nextRequestId();
      const QString text = m_prefix + QString::number(m_sent++);
      m_pending.insert(requestId, text);
      m_client.send(CreateTextMessageRequest(requestId, roomId, 0, TextMessageType::Regular,
                                             TextMarkupType::TextPlain, text, QByteArray()));
    }
  }

  bool isConnected() const { return m_client.isConnected(); }

 private:
  NativeTestClient m_client;
  QString m_prefix;
  QHash<qint32, QString> m_pending;
  qsizetype m_read = 0;
  int m_sent = 0;
};

// The stored messages of the writers, by id.
QHash<qint64, QString> storedMessages(const QString &storage) {
  QHash<qint64, QString> stored;
  const QString rows = server_program::sqlite(
      server_program::databasePath(storage),
      QStringLiteral("SELECT TEXT_MESSAGE_ID, CAST(TEXT_MESSAGE_TEXT AS TEXT) FROM TEXT_MESSAGE "
                     "WHERE CAST(TEXT_MESSAGE_TEXT AS TEXT) LIKE 'w%-r%-%'"));
  for (const QString &row : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    stored.insert(row.section(QLatin1Char('|'), 0, 0).toLongLong(),
                  row.section(QLatin1Char('|'), 1));
  }
  return stored;
}

// The first-start data with a password for its administrator; the id of its public room.
qint64 prepareStorage(const QString &storage) {
  const auto runToEnd = [&](const QStringList &extra) {
    RunningServer server(QStringList{QStringLiteral("--storage-dir"), storage} + extra);
    EXPECT_TRUE(server.waitUntilListening());
    server.signal(SIGTERM);
    EXPECT_EQ(server.waitUntilEnded().exitCode, 0);
  };
  runToEnd({});
  runToEnd({QStringLiteral("--change-password"), QStringLiteral("--username"),
            QStringLiteral("admin"), QStringLiteral("--password"), kPassword});
  return server_program::sqlite(
             server_program::databasePath(storage),
             QStringLiteral("SELECT ROOM_ID FROM ROOM WHERE ROOM_NAME = 'Welcome!'"))
      .toLongLong();
}

// Three writers hammer the server, which is killed in the middle of it, five times over: every
// message that was answered before the kill (or whose answer was on its way) is there after the
// restart, and no id that was answered goes to another message later.
TEST(AcknowledgedWritesTest, EveryAnsweredMessageOutlivesAKillAndNoIdIsReused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString storage = dir.filePath(QStringLiteral("storage"));
  const qint64 roomId = prepareStorage(storage);
  ASSERT_GT(roomId, 0);

  QHash<qint64, QString> answered;
  constexpr int kRounds = 5;
  for (int round = 0; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    RunningServer server({QStringLiteral("--storage-dir"), storage});
    ASSERT_TRUE(server.waitUntilListening());
    const QHash<qint64, QString> stored = storedMessages(storage);
    for (auto it = answered.cbegin(); it != answered.cend(); ++it) {
      EXPECT_EQ(stored.value(it.key()), it.value()) << "message " << it.key();
    }
    if (round == kRounds) {
      break;
    }

    std::vector<std::unique_ptr<Writer>> writers;
    for (int number = 0; number < 3; ++number) {
      writers.push_back(std::make_unique<Writer>(number, round));
      ASSERT_TRUE(writers.back()->logIn(server.port()));
    }
    QList<QPair<qint64, QString>> acknowledged;
    QStringList refusals;
    const auto pumpAll = [&] {
      for (const auto &writer : writers) {
        writer->pump(roomId, 3, &acknowledged, &refusals);
      }
    };
    // Killed while every writer has messages in flight, after a number that differs by round.
    ASSERT_TRUE(waitUntil([&] {
      pumpAll();
      return acknowledged.size() >= 12 + 7 * round;
    }));
    server.signal(SIGKILL);
    server.waitUntilEnded();
    // Answers already on their way still count.
    EXPECT_TRUE(waitUntil([&] {
      pumpAll();
      for (const auto &writer : writers) {
        if (writer->isConnected()) {
          return false;
        }
      }
      return true;
    }));
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
    for (const auto &[id, text] : acknowledged) {
      EXPECT_FALSE(answered.contains(id) && answered.value(id) != text)
          << "id " << id << " answered for " << answered.value(id).toStdString() << " and "
          << text.toStdString();
      answered.insert(id, text);
    }
  }
}

// A small file system of its own for the storage directory; needs root.
class TmpfsMount {
 public:
  TmpfsMount(const QString &path, const char *size) : m_path(QFile::encodeName(path)) {
    QDir().mkpath(path);
    const QByteArray options = QByteArray("size=") + size;
    m_isMounted = ::geteuid() == 0 &&
                  ::mount("tmpfs", m_path.constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~TmpfsMount() {
    if (m_isMounted) {
      ::umount2(m_path.constData(), MNT_DETACH);
    }
  }
  bool isMounted() const { return m_isMounted; }

 private:
  QByteArray m_path;
  bool m_isMounted = false;
};

// Writes the file until the file system has no room left.
void fillUp(const QString &path) {
  QFile filler(path);
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
  const QByteArray block(64 * 1024, 'f');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
  // What the last block left is taken byte by byte.
  while (filler.write("f", 1) == 1 && filler.flush()) {
  }
}

qint32 sendCreate(NativeTestClient *client, qint64 roomId, const QString &text) {
  const qint32 requestId = client->nextRequestId();
  client->send(CreateTextMessageRequest(requestId, roomId, 0, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, text, QByteArray()));
  return requestId;
}

QSharedPointer<CreateTextMessageResponse> answerTo(NativeTestClient *client, qint32 requestId) {
  QSharedPointer<CreateTextMessageResponse> found;
  waitUntil([&] {
    for (const auto &message : client->receivedMessages()) {
      const auto response = message.dynamicCast<CreateTextMessageResponse>();
      if (!response.isNull() && response->requestId() == requestId) {
        found = response;
        return true;
      }
    }
    return false;
  });
  return found;
}

// With the storage directory's file system full every write is answered as failed, nobody is
// told of it, and one Critical line says why; once there is room again writes are stored
// without a restart, their ids past those of the failed writes.
TEST(AcknowledgedWritesTest, AFullDiskAnswersEveryWriteAsFailedAndRecoversWithoutARestart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const TmpfsMount mount(dir.filePath(QStringLiteral("mnt")), "16m");
  if (!mount.isMounted()) {
    GTEST_SKIP() << "no tmpfs mount here (needs root)";
  }
  const QString storage = dir.filePath(QStringLiteral("mnt/storage"));
  const qint64 roomId = prepareStorage(storage);
  ASSERT_GT(roomId, 0);
  RunningServer server({QStringLiteral("--storage-dir"), storage});
  ASSERT_TRUE(server.waitUntilListening());
  NativeTestClient writer;
  NativeTestClient watcher;
  for (NativeTestClient *client : {&writer, &watcher}) {
    ASSERT_TRUE(client->connectToServer(server.port()));
    ASSERT_NE(client->handshake(), nullptr);
    const auto login = client->logIn(QStringLiteral("admin"), kPassword);
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->status(), LoginResponseStatus::Success);
  }
  const auto before = answerTo(&writer, sendCreate(&writer, roomId, QStringLiteral("before")));
  ASSERT_NE(before, nullptr);
  ASSERT_FALSE(before->error().isError());

  const QString filler = dir.filePath(QStringLiteral("mnt/filler"));
  fillUp(filler);
  // Each needs the write-ahead log to grow, which the full file system refuses.
  const QString large(256 * 1024, QLatin1Char('x'));
  QList<qint32> lost;
  for (int i = 0; i < 4; ++i) {
    lost.append(sendCreate(&writer, roomId, QStringLiteral("lost %1 ").arg(i) + large));
  }
  for (const qint32 requestId : lost) {
    SCOPED_TRACE(requestId);
    const auto answer = answerTo(&writer, requestId);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->error().errorText(), QStringLiteral("Storage write failed"));
  }

  ASSERT_TRUE(QFile::remove(filler));
  const auto after = answerTo(&writer, sendCreate(&writer, roomId, QStringLiteral("after")));
  ASSERT_NE(after, nullptr);
  ASSERT_FALSE(after->error().isError()) << after->error().errorText().toStdString();
  EXPECT_GT(after->createdTextMessageId(), before->createdTextMessageId() + 4);
  QList<qint64> announced;
  ASSERT_TRUE(waitUntil([&] {
    announced.clear();
    for (const auto &message : watcher.receivedMessages()) {
      if (const auto event = message.dynamicCast<TextMessageCreatedEvent>()) {
        announced.append(event->textMessage().textMessageId());
      }
    }
    return announced.contains(after->createdTextMessageId());
  }));
  EXPECT_EQ(announced,
            (QList<qint64>{before->createdTextMessageId(), after->createdTextMessageId()}));

  server.signal(SIGTERM);
  const server_program::Outcome ended = server.waitUntilEnded();
  EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
  const QStringList failures =
      server_program::logTexts(ended.out + ended.err, QStringLiteral("Critical"))
          .filter(QStringLiteral("Storage write failed; the turn's writes are rolled back"));
  EXPECT_EQ(failures.size(), 1) << ended.out.toStdString() << ended.err.toStdString();
  const QHash<qint64, QString> stored = [&] {
    QHash<qint64, QString> rows;
    for (const QString &row : server_program::sqlite(server_program::databasePath(storage),
                                                     QStringLiteral("SELECT TEXT_MESSAGE_ID, "
                                                                    "substr(TEXT_MESSAGE_TEXT, 1, "
                                                                    "6) FROM TEXT_MESSAGE"))
                                  .split(QLatin1Char('\n'))) {
      rows.insert(row.section(QLatin1Char('|'), 0, 0).toLongLong(),
                  row.section(QLatin1Char('|'), 1));
    }
    return rows;
  }();
  EXPECT_EQ(stored.value(before->createdTextMessageId()), QStringLiteral("before"));
  EXPECT_EQ(stored.value(after->createdTextMessageId()), QStringLiteral("after"));
  EXPECT_EQ(QStringList(stored.values()).filter(QStringLiteral("lost")), QStringList());
}

}  // namespace
