// The client against a peer on loopback that sends messages up to the size limit: the large
// ones are decoded off the main thread and handed on in stream order whatever the cuts of the
// stream, the main thread keeps turning meanwhile, and a decode in flight when the client goes
// or loses its peer is dropped safely.
#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "FakeLdapServer.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "RawLdapPeer.h"
#include "ScriptedPeer.h"
#include "SplitDelivery.h"
#include "WaitUntil.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPReceiveBuffer.h"
#include "impl/LDAPSocket.h"

using namespace ldap_impl;
using test_support::waitUntil;
namespace raw = test_support::raw_ldap;

namespace {

const QString kBindDn = QStringLiteral("cn=admin");
const QString kPassword = QStringLiteral("pw");
const LdapSearchParams kSearch(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                               LdapSearchParams::DerefAlways, 0, 30, false,
                               LdapSearchFilterPointer(new LdapSearchPresentFilter(
                                   QStringLiteral("uid"))),
                               {});
// 0x30, 0x83 and three length octets come before the content of a message this large.
constexpr qsizetype kNearLimitContentOctets = LDAPReceiveBuffer::kMaxMessageOctets - 5 - 16;
// Moving 16 MiB through a sanitized build takes a while.
constexpr int kPatientMillis = 300000;

// An entry as the client should hand it on, and its message (id 2) as the peer writes it.
struct SentEntry {
  LdapEntry entry;
  QByteArray octets;
};

// What raw::entry writes for one attribute, in one buffer, so a million values stay quick.
QByteArray entryOctets(const QString &dn, const QString &type, const QList<QByteArray> &values) {
  qsizetype size = 0;
  for (const QByteArray &value : values) {
    size += 6 + value.size();
  }
  QByteArray set;
  set.reserve(size);
  for (const QByteArray &value : values) {
    set.append('\x04');
    if (value.size() < 0x80) {
      set.append(char(value.size()));
    } else {
      set.append(raw::length(value.size()));
    }
    set.append(value);
  }
  const QByteArray attribute = raw::element(0x04, type.toUtf8()) + raw::element(0x31, set);
  return raw::message(2, raw::element(0x64, raw::element(0x04, dn.toUtf8()) +
                                                raw::element(0x30, raw::element(0x30, attribute))));
}

SentEntry sentEntry(const QString &dn, const QString &type, const QList<QByteArray> &values) {
  return {LdapEntry(dn, {LdapAttribute(type, values)}), entryOctets(dn, type, values)};
}

qsizetype contentOctetsOf(const QByteArray &message) {
  const quint8 first = quint8(message.at(1));
  return message.size() - 2 - (first < 0x80 ? 0 : first & 0x7F);
}

// The same with one more value, filled so that the message's content has exactly that size.
SentEntry sentEntryOfContentSize(const QString &dn, const QString &type,
                                 QList<QByteArray> values, qsizetype contentOctets) {
  // Long enough that its own length octets do not change with the fill.
  values.append(QByteArray(1000, 'f'));
  QByteArray octets = entryOctets(dn, type, values);
  for (int round = 0; round < 3 && contentOctetsOf(octets) != contentOctets; ++round) {
    values.last().resize(values.last().size() + contentOctets - contentOctetsOf(octets), 'f');
    octets = entryOctets(dn, type, values);
  }
  return {LdapEntry(dn, {LdapAttribute(type, values)}), octets};
}

// One line per entry that shows where two lists part without printing megabytes.
std::string summary(const QList<LdapEntry> &entries) {
  QStringList lines;
  for (const LdapEntry &entry : entries) {
    QString line = entry.dn();
    for (const LdapAttribute &attribute : entry.attributes()) {
      line += QStringLiteral(" %1:%2 values").arg(attribute.type()).arg(attribute.values().size());
    }
    lines.append(line);
  }
  return lines.join(QLatin1Char('\n')).toStdString();
}

// A client that binds once connected and searches once bound.
struct SearchingClient {
  explicit SearchingClient(quint16 port) : client(std::make_unique<LDAPClientImpl>(nullptr)) {
    QObject::connect(client.get(), &LdapClient::stateChanged, [this] {
      if (client->state() == LdapClient::Connected && !hasBound) {
        hasBound = true;
        client->bind(kBindDn, kPassword);
      } else if (client->state() == LdapClient::Bound && search.isNull()) {
        search = client->search(kSearch);
      }
    });
    client->connect(QStringLiteral("127.0.0.1"), port, false);
  }
  bool isDone() const {
    return client->state() == LdapClient::Error ||
           (!search.isNull() && search->state() != LdapSearchResults::Pending);
  }

  std::unique_ptr<LDAPClientImpl> client;
  bool hasBound = false;
  QPointer<LdapSearchResults> search;
};

TEST(LdapClientLargeMessageTest, LargeMessagesComeInStreamOrderInEveryDelivery) {
  const qsizetype threshold = LDAPClientImpl::kWorkerDecodeOctets;
  const QList<SentEntry> sent = {
      sentEntry(QStringLiteral("uid=ann,ou=people"), QStringLiteral("cn"), {"Ann"}),
      sentEntryOfContentSize(QStringLiteral("uid=below,ou=people"), QStringLiteral("description"),
                             {}, threshold - 1),
      sentEntryOfContentSize(QStringLiteral("uid=large,ou=people"), QStringLiteral("jpegPhoto"),
                             {QByteArray(8 * 1024 * 1024, 'p'), "small"},
                             kNearLimitContentOctets),
      sentEntry(QStringLiteral("uid=bea,ou=people"), QStringLiteral("cn"), {"Bea", "B"}),
      sentEntryOfContentSize(QStringLiteral("uid=at,ou=people"), QStringLiteral("description"),
                             {}, threshold),
  };
  ASSERT_EQ(contentOctetsOf(sent[1].octets), threshold - 1);
  ASSERT_EQ(contentOctetsOf(sent[2].octets), kNearLimitContentOctets);
  ASSERT_EQ(contentOctetsOf(sent[4].octets), threshold);
  const QByteArray bindAnswer = raw::result(1, 0x61, 0);
  QByteArray searchAnswer;
  // Where each message of the search answer starts, in the whole stream; the end last.
  QList<qsizetype> starts;
  QList<LdapEntry> expected;
  for (const SentEntry &entry : sent) {
    starts.append(bindAnswer.size() + searchAnswer.size());
    searchAnswer += entry.octets;
    expected.append(entry.entry);
  }
  starts.append(bindAnswer.size() + searchAnswer.size());
  searchAnswer += raw::result(2, 0x65, 0);
  const QByteArray stream = bindAnswer + searchAnswer;

  const QList<qsizetype> largeOnes = {1, 2, 4};
  QList<split_delivery::Delivery> deliveries = {{QStringLiteral("one write"), {}, 0}};
  for (qsizetype cut = 1; cut <= 24; ++cut) {
    deliveries.append({QStringLiteral("cut at %1").arg(cut), {cut}, 20});
  }
  for (const qsizetype index : largeOnes) {
    // Inside the header and the first elements, and one octet before the end.
    QList<qsizetype> cuts;
    for (qsizetype offset = 1; offset <= 8; ++offset) {
      cuts.append(starts[index] + offset);
    }
    cuts.append(starts[index + 1] - 1);
    for (const qsizetype cut : cuts) {
      deliveries.append({QStringLiteral("cut at %1").arg(cut), {cut}, 20});
    }
  }
  split_delivery::Delivery bytes{QStringLiteral("one byte per write for the small messages"), {}, 1};
  for (qsizetype offset = 1; offset < stream.size(); ++offset) {
    const auto inLarge = [&](qsizetype at) {
      for (const qsizetype index : largeOnes) {
        if (at > starts[index] && at < starts[index + 1]) {
          return true;
        }
      }
      return false;
    };
    if (!inLarge(offset)) {
      bytes.cuts.append(offset);
    }
  }
  deliveries.append(bytes);

  test_support::LogCapture log;
  const QList<split_delivery::Exchange> exchanges = {
      {LDAPMessageEnvelope(LDAPMessageBindRequest(1, kBindDn, kPassword)).toByteArray(),
       bindAnswer},
      {LDAPMessageEnvelope(LDAPMessageSearchRequest(2, kSearch)).toByteArray(), searchAnswer}};
  split_delivery::ScriptedPeer peer(exchanges);
  ASSERT_TRUE(peer.isListening());
  for (const split_delivery::Delivery &delivery : deliveries) {
    SCOPED_TRACE(delivery.name.toStdString());
    peer.leaveNextConnectionToTest();
    SearchingClient searching(peer.port());
    auto workerDecodes = std::make_shared<std::atomic<int>>(0);
    searching.client->setWorkerDecoder([workerDecodes](const LDAPMessageEnvelope &envelope) {
      ++*workerDecodes;
      return LDAPClientImpl::decode(envelope);
    });
    ASSERT_TRUE(waitUntil([&] { return peer.socketLeftToTest() != nullptr; }));
    QTcpSocket *socket = peer.socketLeftToTest();
    for (qsizetype i = 0; i < exchanges.size(); ++i) {
      const qsizetype begin = i == 0 ? 0 : bindAnswer.size();
      const qsizetype end = i == 0 ? bindAnswer.size() : stream.size();
      ASSERT_TRUE(waitUntil(
          [&] { return peer.receivedOnSocketLeftToTest().size() >= peer.requestEnd(i); }));
      ASSERT_TRUE(split_delivery::writeInPieces(socket, stream.mid(begin, end - begin),
                                                split_delivery::within(delivery, begin, end), {},
                                                kPatientMillis));
    }
    ASSERT_TRUE(waitUntil([&] { return searching.isDone(); }, kPatientMillis));
    ASSERT_FALSE(searching.search.isNull());
    EXPECT_EQ(searching.search->state(), LdapSearchResults::Done);
    EXPECT_EQ(searching.search->incompleteReason(), QString());
    EXPECT_EQ(summary(searching.search->entries()), summary(expected));
    EXPECT_TRUE(searching.search->entries() == expected);
    EXPECT_EQ(workerDecodes->load(), 2);
  }
  EXPECT_EQ(log.texts(QtWarningMsg) + log.texts(QtCriticalMsg), QStringList());
}

// The main thread's 1 ms timer turns while a decode is in flight, which it could not if the
// decode ran on it; what arrives behind the large entry meanwhile waits for it.
TEST(LdapClientLargeMessageTest, TheMainThreadTurnsWhileALargeMessageIsDecoded) {
  constexpr int kTurns = 20;
  // 24-digit values, as many as fit: over 600,000 values in one attribute.
  QList<QByteArray> values;
  values.reserve(kNearLimitContentOctets / 26);
  for (qsizetype used = 0; used + 1024 < kNearLimitContentOctets; used += 26) {
    values.append(QByteArray::number(qint64(values.size())).rightJustified(24, '0'));
  }
  const SentEntry large = sentEntryOfContentSize(QStringLiteral("cn=staff,ou=groups"),
                                                 QStringLiteral("member"), values,
                                                 kNearLimitContentOctets);
  const SentEntry small = sentEntry(QStringLiteral("uid=ann,ou=people"), QStringLiteral("cn"),
                                    {"Ann"});
  const QByteArray tail = small.octets + raw::result(2, 0x65, 0);

  ldap_test::FakeLdapServer server;
  ASSERT_TRUE(server.isListening());
  SearchingClient searching(server.port());
  std::atomic<int> turns{0};
  std::atomic<bool> isHeld{false};
  std::atomic<bool> hasTailArrived{false};
  std::atomic<int> turnsAtArrival{0};
  bool isTailWritten = false;
  qsizetype entriesWhileHeld = 0;
  QTimer ticker;
  ticker.setInterval(1);
  // Sends the tail once the decode is held, and notes when it has reached the client: in its
  // socket, unread, or (were it not held back) among the entries.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++turns;
    if (!isHeld) {
      return;
    }
    if (!isTailWritten) {
      isTailWritten = true;
      server.write(tail);
    }
    const qsizetype entries = searching.search->entries().size();
    entriesWhileHeld = qMax(entriesWhileHeld, entries);
    if (!hasTailArrived &&
        (searching.client->socket()->bytesAvailable() >= tail.size() || entries > 0)) {
      turnsAtArrival = turns.load();
      hasTailArrived = true;
    }
  });
  ticker.start();
  auto sawTurns = std::make_shared<std::atomic<bool>>(false);
  searching.client->setWorkerDecoder([&, sawTurns](const LDAPMessageEnvelope &envelope) {
    const int start = turns.load();
    isHeld = true;
    const QDeadlineTimer limit(kPatientMillis);
    while (!(hasTailArrived && turns.load() >= turnsAtArrival + kTurns) && !limit.hasExpired()) {
      QThread::msleep(1);
    }
    *sawTurns = hasTailArrived && turns.load() >= start + kTurns;
    isHeld = false;
    return LDAPClientImpl::decode(envelope);
  });

  const QByteArray bind =
      LDAPMessageEnvelope(LDAPMessageBindRequest(1, kBindDn, kPassword)).toByteArray();
  const QByteArray search = LDAPMessageEnvelope(LDAPMessageSearchRequest(2, kSearch)).toByteArray();
  ASSERT_TRUE(server.waitForReceived(bind.size()));
  server.write(raw::result(1, 0x61, 0));
  ASSERT_TRUE(server.waitForReceived(bind.size() + search.size()));
  server.write(large.octets);
  ASSERT_TRUE(waitUntil([&] { return searching.isDone(); }, kPatientMillis));
  EXPECT_TRUE(sawTurns->load());
  EXPECT_EQ(entriesWhileHeld, 0);
  ASSERT_FALSE(searching.search.isNull());
  EXPECT_EQ(searching.search->state(), LdapSearchResults::Done);
  const QList<LdapEntry> expected = {large.entry, small.entry};
  EXPECT_EQ(summary(searching.search->entries()), summary(expected));
  EXPECT_TRUE(searching.search->entries() == expected);
}

TEST(LdapClientLargeMessageTest, ADecodeInFlightIsDroppedWhenTheClientGoesOrLosesItsPeer) {
  const SentEntry large = sentEntryOfContentSize(
      QStringLiteral("uid=large,ou=people"), QStringLiteral("jpegPhoto"),
      {QByteArray(8 * 1024 * 1024, 'p')}, kNearLimitContentOctets);
  const struct {
    const char *name;
    // Done while the decode is held; the client is gone or in Error afterwards.
    std::function<void(SearchingClient &, test_support::RawLdapPeer &)> meanwhile;
  } cases[] = {
      {"the client is deleted",
       [](SearchingClient &searching, test_support::RawLdapPeer &) { searching.client.reset(); }},
      {"the peer closes the connection",
       [](SearchingClient &searching, test_support::RawLdapPeer &peer) {
         peer.closeConnection();
         ASSERT_TRUE(waitUntil([&] { return searching.client->state() == LdapClient::Error; }));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::RawLdapPeer peer([&](quint8 identifier, qint32 messageId) {
      return identifier == 0x60 ? raw::result(messageId, 0x61, 0) : large.octets;
    });
    ASSERT_TRUE(peer.isListening());
    SearchingClient searching(peer.port());
    // Shared with the worker, which may outlive this iteration.
    struct Gate {
      QSemaphore release;
      std::atomic<bool> isStarted{false};
      std::atomic<bool> isDecoded{false};
    };
    auto gate = std::make_shared<Gate>();
    searching.client->setWorkerDecoder([gate](const LDAPMessageEnvelope &envelope) {
      gate->isStarted = true;
      gate->release.tryAcquire(1, kPatientMillis);
      const LDAPClientImpl::DecodedMessage decoded = LDAPClientImpl::decode(envelope);
      gate->isDecoded = true;
      return decoded;
    });
    ASSERT_TRUE(waitUntil([&] { return gate->isStarted.load(); }, kPatientMillis));
    const QPointer<LdapSearchResults> search = searching.search;
    c.meanwhile(searching, peer);
    gate->release.release();
    ASSERT_TRUE(waitUntil([&] { return gate->isDecoded.load(); }, kPatientMillis));
    if (searching.client == nullptr) {
      EXPECT_TRUE(search.isNull());
      continue;
    }
    // Its answer has come back and gone: the entry was not handed on.
    ASSERT_TRUE(waitUntil(
        [&] { return searching.client->findChildren<QFutureWatcherBase *>().isEmpty(); }));
    ASSERT_FALSE(search.isNull());
    EXPECT_EQ(search->state(), LdapSearchResults::Failed);
    EXPECT_TRUE(search->entries().isEmpty());
  }
}

}  // namespace
