/*
 * Drives a TcpSocketWorker with raw bytes over loopback and checks what it makes of garbage,
 * damaged frames, very large frames and payloads that are no message. The tests write to the
 * client end, wait until the worker's signal or its received-byte count shows the bytes were
 * handled, and then compare the keys gathered in m_keys. A key event serves as the marker message,
 * since its key can be a label. A good frame behind bad bytes proves that the worker found its way
 * back into the stream.
 */
#include <gmock/gmock.h>

#include <QtEndian>

#include "DataFrame.h"
#include "LogCapture.h"
#include "MonotonicClock.h"
#include "SocketPair.h"
#include "UdpCryptKeyChangedEvent.h"
#include "impl/TcpSocketWorker.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::UdpCryptKeyChangedEvent;
using tcp_connection_impl::TcpSocketWorker;
using test_support::SocketPair;
using test_support::waitUntil;

namespace {

// The complete wire bytes of one key event; the key is the label by which a test knows the frame
// on arrival.
QByteArray frameOf(const QByteArray &key) {
  return DataFrame(UdpCryptKeyChangedEvent(key).toByteArray(false)).toByteArray();
}

// A worker on the test's own thread over a plain loopback connection.
class TcpSocketWorkerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_pair = SocketPair::open();
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs on a null
    // socket.
    ASSERT_NE(m_pair.server, nullptr);
    m_worker = std::make_unique<TcpSocketWorker>(m_pair.server, 45000);
    // Connected before start(), so no message can be read unseen. The cast checks nothing: it
    // holds because key events are the one kind of valid message the tests send.
    QObject::connect(m_worker.get(), &TcpSocketWorker::networkMessageCreated,
                     [this](QSharedPointer<NetworkMessage> message) {
                       m_keys.append(static_cast<UdpCryptKeyChangedEvent *>(message.data())
                                         ->udpCryptKey());
                     });
    m_worker->start();
  }

  // Members are destroyed in reverse order, so the pair is still there while the worker is torn
  // down.
  SocketPair m_pair;
  std::unique_ptr<TcpSocketWorker> m_worker;
  QList<QByteArray> m_keys;
};

TEST_F(TcpSocketWorkerTest, GarbageWithoutSignatureLeavesAtMostSevenBytes) {
  const qint64 size = 16 * 1024 * 1024;
  m_pair.client->write(QByteArray(size, 'x'));
  // Waiting for the full count makes the size check below see the state after the last byte, not a
  // moment in between.
  ASSERT_TRUE(waitUntil([&] { return m_worker->statistics().receivedBytes == size; }));
  // The bound does not grow with the input: of 16777216 bytes at most 7 may still be held.
  EXPECT_LE(m_worker->inBufferSize(), 7);

  m_pair.client->write(frameOf("after garbage"));
  ASSERT_TRUE(waitUntil([&] { return !m_keys.isEmpty(); }));
  EXPECT_EQ(m_keys, QList<QByteArray>{"after garbage"});
  EXPECT_EQ(m_pair.client->state(), QAbstractSocket::ConnectedState);
}

TEST_F(TcpSocketWorkerTest, FramesBehindAChecksumFailureAreReadWithoutNewData) {
  QByteArray broken = frameOf("broken");
  // XOR with a non-zero value changes the byte whatever it was, so the frame is surely damaged
  // while its length stays the same.
  broken[broken.size() - 1] = broken.at(broken.size() - 1) ^ 0x55;
  test_support::LogCapture log;
  // All three frames go out in one write and nothing follows, so a worker that waited for new data
  // after the bad frame would let the wait below fail.
  m_pair.client->write(broken + frameOf("first") + frameOf("second"));
  ASSERT_TRUE(waitUntil([&] { return m_keys.size() == 2; }));
  EXPECT_EQ(m_keys, (QList<QByteArray>{"first", "second"}));
}

// A frame in many reads is read up to its end only, before login and after; what came with
// its last byte is read on without new data.
TEST_F(TcpSocketWorkerTest, FramesBehindALargeFrameInItsLastReadArrive) {
  // 3145733 bytes; the extra 5 keep the key's size off a round block boundary.
  const QByteArray key(3 * 1024 * 1024 + 5, 'k');
  const QByteArray large = frameOf(key);
  // The worker's byte count runs on over both rounds, so the expected total does too.
  qint64 sent = 0;
  for (const bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn ? "logged in" : "before login");
    if (loggedIn) {
      m_worker->onLoggedIn();
    }
    m_keys.clear();
    m_pair.client->write(large.left(large.size() - 1));
    sent += large.size() - 1;
    // An empty m_keys means something only once these bytes have arrived; before that it would be
    // empty anyway.
    ASSERT_TRUE(waitUntil([&] { return m_worker->statistics().receivedBytes == sent; }));
    EXPECT_TRUE(m_keys.isEmpty());
    // The missing byte shares a write with two small frames, so all of them can come in one read.
    const QByteArray rest = large.right(1) + frameOf("first") + frameOf("second");
    m_pair.client->write(rest);
    sent += rest.size();
    ASSERT_TRUE(waitUntil([&] { return m_keys.size() == 3; }));
    EXPECT_EQ(m_keys, (QList<QByteArray>{key, "first", "second"}));
    EXPECT_EQ(m_worker->inBufferSize(), 0);
  }
}

// However many a peer sends, they are logged once in a spell.
TEST_F(TcpSocketWorkerTest, PayloadThatIsNoMessageIsSkipped) {
  test_support::LogCapture log;
  m_pair.client->write(DataFrame(QByteArray("\xff\x7e", 2)).toByteArray().repeated(20) +
                       frameOf("next"));
  // The marker frame was sent last, so once its key is there the twenty payloads before it are
  // dealt with and the log count is final.
  ASSERT_TRUE(waitUntil([&] { return !m_keys.isEmpty(); }));
  EXPECT_EQ(log.texts(QtCriticalMsg).count("Cannot create NetworkMessage from DataFrame."), 1);
  EXPECT_EQ(m_keys, QList<QByteArray>{"next"});
}

// The type id as it stands at the start of a message, low byte first: 0x7eff becomes ff 7e, the
// two bytes sent as a payload in the test above.
QByteArray typeIdBytes(quint16 typeId) {
  const quint16 little = qToLittleEndian(typeId);
  return QByteArray(reinterpret_cast<const char *>(&little), sizeof(little));
}

// A peer that repeats a broken message gets each of the decoder's lines once in a spell, the
// frame's own line included, and the frames behind it still arrive.
TEST_F(TcpSocketWorkerTest, BrokenMessagesRepeatedAreLoggedOnceOfEachKind) {
  const QByteArray keyEvent = typeIdBytes(NetworkMessageType::UdpCryptKeyChangedEvent);
  ArgList wrongArgs;
  wrongArgs.addInt32(5);
  // Items that read, holding a form of the request that does not.
  ArgList brokenPermissions;
  brokenPermissions.addInt32(1);
  brokenPermissions.addInt64(7);
  brokenPermissions.addByteArray(QByteArray("\xff", 1));
  ArgList unevenTimestamps;
  // Two ids against one timestamp: each list reads well by itself, only their sizes disagree.
  unevenTimestamps.addInt32(1);
  unevenTimestamps.addInt64List({1, 2});
  unevenTimestamps.addInt64List({3});
  const struct {
    const char *name;
    QByteArray payload;
    // The line that tells this kind of failure from the others; the frame's own line is expected
    // in every case.
    QString firstLine;
  } cases[] = {
      {"short of a type id", QByteArray("\x01", 1),
       "Cannot read quint16 from serializedNetworkMessage"},
      {"unknown type id", typeIdBytes(0x7eff), "Unexpected typeValue= 32511"},
      {"body that is no list", keyEvent + QByteArray("\xff\xff\xff\xff\xff", 5),
       "Cannot create args"},
      {"list of the wrong items", keyEvent + wrongArgs.toByteArray(),
       "Cannot create UdpCryptKeyChangedEvent from QByteArray"},
      {"damaged compressed body",
       typeIdBytes(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) + keyEvent +
           QByteArray("\x00\x00\x00\x10garbage", 11),
       "Cannot decompress NetworkMessage body"},
      {"entity form that is no map",
       typeIdBytes(NetworkMessageType::SetPersonalGlobalPermissionsRequest) +
           brokenPermissions.toByteArray(),
       "ArgMap::fromByteArray failed"},
      {"read times that do not match the ids",
       typeIdBytes(NetworkMessageType::SetTextMessagesReadTimestampsRequest) +
           unevenTimestamps.toByteArray(),
       "Wrong readTimestamps size"},
  };
  // With the clock standing still, a slow run cannot outlast a spell and have a line logged again,
  // which would fail the duplicate check.
  const FixedMonotonicClock clock(0);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture log;
    m_keys.clear();
    m_pair.client->write(DataFrame(c.payload).toByteArray().repeated(20) + frameOf("next"));
    ASSERT_TRUE(waitUntil([&] { return !m_keys.isEmpty(); }));
    QStringList lines = log.texts();
    EXPECT_TRUE(log.contains(QtCriticalMsg, c.firstLine)) << lines.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Cannot create NetworkMessage from DataFrame."));
    // removeDuplicates() returns how many entries it took out, so 0 means that none of the twenty
    // repeats wrote a line a second time.
    EXPECT_EQ(lines.removeDuplicates(), 0) << lines.join('\n').toStdString();
    EXPECT_EQ(m_keys, QList<QByteArray>{"next"});
  }
}

}  // namespace
