// Cutting the received stream into messages: the envelope's framing, one message per take from
// its header, resynchronisation on 0x30, and chunking that never changes what is handed on.
#include <gmock/gmock.h>

#include <QRandomGenerator>

#include "LdapTestBytes.h"
#include "LogCapture.h"
#include "impl/LDAPMessageEnvelope.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPReceiveBuffer.h"

using namespace ldap_impl;
using ldap_test::hexOf;
using ldap_test::octets;
using test_support::LogCapture;
using Take = LDAPReceiveBuffer::Take;

namespace {

// What successive takes give after each chunk is appended: the content of each message in hex,
// "-" for incomplete, "unreadable" or "too large" (after which nothing more is taken).
QStringList drain(const QList<QByteArray> &chunks, LDAPReceiveBuffer *buffer) {
  QStringList taken;
  for (const QByteArray &chunk : chunks) {
    buffer->append(chunk);
    for (;;) {
      LDAPMessageEnvelope envelope;
      const Take take = buffer->take(&envelope);
      if (take == Take::Message) {
        taken.append(hexOf(envelope.content()));
        continue;
      }
      taken.append(take == Take::Incomplete   ? QStringLiteral("-")
                   : take == Take::Unreadable ? QStringLiteral("unreadable")
                                              : QStringLiteral("too large"));
      if (take != Take::Incomplete) {
        return taken;
      }
      break;
    }
  }
  return taken;
}

TEST(LDAPReceiveBufferTest, EnvelopeFramesARequest) {
  // A delete request of the DN "x" with message id 7.
  const LDAPMessageDeleteRequest request(7, QStringLiteral("x"));
  EXPECT_EQ(hexOf(LDAPMessageEnvelope(request).toByteArray()), "30 06 02 01 07 4A 01 78");
  EXPECT_TRUE(LDAPMessageEnvelope().toByteArray().isEmpty());
  // Long contents take the writer's length forms.
  const QByteArray content(300, 'a');
  EXPECT_EQ(LDAPMessageEnvelope::fromContent(content).toByteArray().left(4), octets("30 82 01 2C"));
}

TEST(LDAPReceiveBufferTest, TakesMessagesFromTheirHeaders) {
  const QByteArray unbind = octets("30 05 02 01 05 42 00");
  const QByteArray del = octets("30 06 02 01 07 4A 01 78");
  const struct {
    const char *name;
    QList<QByteArray> chunks;
    QStringList taken;
    qsizetype left;
  } cases[] = {
      {"two in one read", {unbind + del}, {"02 01 05 42 00", "02 01 07 4A 01 78", "-"}, 0},
      {"one over three reads",
       {unbind.left(1), unbind.mid(1, 3), unbind.mid(4)},
       {"-", "-", "02 01 05 42 00", "-"},
       0},
      // The complete one is handed on while the next is still arriving.
      {"complete, then half of the next",
       {unbind + del.left(4), del.mid(4)},
       {"02 01 05 42 00", "-", "02 01 07 4A 01 78", "-"},
       0},
      {"octets before the first 0x30", {octets("00 00") + unbind}, {"02 01 05 42 00", "-"}, 0},
      {"three length octets", {octets("30 83 00 00 03 02 01 09")}, {"02 01 09", "-"}, 0},
      {"long form with more octets than needed", {octets("30 81 03 02 01 09")}, {"02 01 09", "-"}, 0},
      {"an empty message", {octets("30 00")}, {"", "-"}, 0},
      {"length octets still arriving", {octets("30 84 00 00"), octets("00 03 02 01 09")},
       {"-", "02 01 09", "-"}, 0},
      {"2000 octets without 0x30 are dropped", {QByteArray(2000, '\x01')}, {"-"}, 0},
      {"500 octets without 0x30 stay", {QByteArray(500, '\x01')}, {"-"}, 500},
      {"a content announced but not there", {octets("30 83 01 00 00 02")}, {"-"}, 6},
      // 16 MiB in all, the identifier and the five length octets included, is the most.
      {"the largest message, announced", {octets("30 84 00 FF FF FA 02")}, {"-"}, 7},
      {"one octet more", {octets("30 84 00 FF FF FB 02")}, {"too large"}, 7},
      {"2 GiB announced", {octets("30 84 7F FF FF FF 02")}, {"too large"}, 7},
      {"too large behind a whole message", {unbind + octets("30 84 01 00 00 00")},
       {"02 01 05 42 00", "too large"}, 6},
      {"the indefinite form", {octets("30 80 02 01 05 00 00") + unbind}, {"unreadable"}, 14},
      {"five length octets", {octets("30 85 00 00 00 00 03 02 01 09")}, {"unreadable"}, 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    LDAPReceiveBuffer buffer;
    EXPECT_EQ(drain(c.chunks, &buffer), c.taken);
    EXPECT_EQ(buffer.size(), c.left);
  }
}

TEST(LDAPReceiveBufferTest, AnUnreadableLengthIsLogged) {
  for (const auto &[hex, count] : {std::pair{"30 80", 0}, std::pair{"30 85 00 00 00 00 00", 5}}) {
    LogCapture log;
    LDAPReceiveBuffer buffer;
    LDAPMessageEnvelope envelope;
    buffer.append(octets(hex));
    EXPECT_EQ(buffer.take(&envelope), Take::Unreadable);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unsupported Length octets number:  %1").arg(count)});
  }
}

// However a stream of messages, junk and partial headers is cut into reads, the same messages
// come out in the same order, and the taken octets are all dropped by the end.
TEST(LDAPReceiveBufferTest, ChunkingNeverChangesWhatIsTaken) {
  QRandomGenerator random(63);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    QByteArray stream;
    QStringList expected;
    const int messages = random.bounded(1, 12);
    for (int i = 0; i < messages; ++i) {
      if (random.bounded(4) == 0) {
        stream.append(QByteArray(random.bounded(1, 40), '\x01'));
      }
      const QByteArray content(random.bounded(0, 400), char('a' + i));
      stream.append(LDAPMessageEnvelope::fromContent(content).toByteArray());
      expected.append(hexOf(content));
    }
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at < stream.size();) {
      const qsizetype size = qMin<qsizetype>(random.bounded(1, 300), stream.size() - at);
      chunks.append(stream.mid(at, size));
      at += size;
    }
    LDAPReceiveBuffer buffer;
    QStringList taken = drain(chunks, &buffer);
    taken.removeAll(QStringLiteral("-"));
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(buffer.size(), 0);
  }
}

TEST(LDAPReceiveBufferTest, ATooLargeMessageGivesTheSizeItAnnounces) {
  LDAPReceiveBuffer buffer;
  LDAPMessageEnvelope envelope;
  qint64 announced = 0;
  buffer.append(octets("30 84 06 40 00 00"));
  EXPECT_EQ(buffer.take(&envelope, &announced), Take::TooLarge);
  EXPECT_EQ(announced, 6 + 100 * 1024 * 1024);
}

}  // namespace
