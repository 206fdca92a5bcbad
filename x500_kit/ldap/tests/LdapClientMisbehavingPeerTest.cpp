// The client against a directory peer that misbehaves: silence, unknown ids, unreadable or
// oversized messages, endless answers. Each ends in a known state with one log line, and the
// client never buffers more than one message and a read.
#include <gmock/gmock.h>

#include <QPointer>
#include <functional>
#include <memory>

#include "LdapClient.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "RawLdapPeer.h"
#include "WaitUntil.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPReceiveBuffer.h"

using test_support::LogCapture;
using test_support::RawLdapPeer;
using test_support::waitUntil;
namespace raw = test_support::raw_ldap;

namespace {

// These identifier octets are 0x60, for the application class in constructed form, plus LDAP's
// number of the operation: a search request is operation 3, so 0x63.
constexpr quint8 kBindRequest = 0x60;
constexpr quint8 kSearchRequest = 0x63;
constexpr quint8 kBindResponse = 0x61;
constexpr quint8 kSearchDone = 0x65;
// Long enough for 100001 entries taken one per turn on a loaded machine.
constexpr int kPatientMillis = 600000;

const LdapSearchParams kSearch(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                               LdapSearchParams::DerefAlways, 0, 30, false,
                               LdapSearchFilterPointer(new LdapSearchPresentFilter(
                                   QStringLiteral("uid"))),
                               {});

// Number 7 gives the entry uid=u7,ou=people with the single value u7, so entries of one stream
// differ as long as their numbers do.
QByteArray person(qint32 messageId, int number) {
  const QString uid = QStringLiteral("u%1").arg(number);
  return raw::entry(messageId, QStringLiteral("uid=%1,ou=people").arg(uid),
                    {{QStringLiteral("uid"), {uid.toUtf8()}}});
}

// What the peer does with the search of id 2 (the bind has id 1).
using SearchAnswer = std::function<QByteArray(RawLdapPeer *peer, qint32 messageId)>;

// One misbehaviour and the end it must lead to. The loop in the test runs each case with a peer
// and a client of its own, so nothing carries over but the static peak counter, which is reset.
struct Case {
  const char *name;
  bool answersBind;
  SearchAnswer answer;
  // Short for the silent peers, the default for the rest.
  int timeoutMillis;
  int clientState;
  // Negative when the client must never get as far as a search; the test then expects a null
  // search and leaves the reason and the entries unchecked.
  int searchState;
  // Empty when the search must count as complete.
  QString reason;
  // Only lines of this type are compared with logLine; an empty logLine means that no LDAP line of
  // this type may appear.
  QtMsgType logType;
  // With %1 for the peer's port.
  QString logLine;
  qsizetype entries;
};

// A client that binds once connected and searches once bound; the search's states are
// recorded in order.
struct SearchingClient {
  // The timeout and the handler are set before connect, so they hold from the first operation and
  // no state change is missed. The handlers capture this, so the object must stay where it was
  // constructed.
  SearchingClient(quint16 port, int timeoutMillis) : client(createLdapClient(nullptr)) {
    client->setOperationTimeoutMillis(timeoutMillis);
    QObject::connect(client.get(), &LdapClient::stateChanged, [this] {
      if (client->state() == LdapClient::Connected) {
        client->bind(QStringLiteral("cn=admin"), QStringLiteral("pw"));
      } else if (client->state() == LdapClient::Bound && search.isNull()) {
        search = client->search(kSearch);
        // Attached once search() has returned, so the list holds the changes after that point and
        // not the state the search starts in.
        QObject::connect(search, &LdapSearchResults::stateChanged,
                         [this] { searchStates.append(search->state()); });
      }
    });
    client->connect(QStringLiteral("127.0.0.1"), port, false);
  }
  // The client's Error is tested by itself because a run can fail before there is a search, as
  // with the bind that is never answered.
  bool isDone() const {
    return client->state() == LdapClient::Error ||
           (!search.isNull() && search->state() != LdapSearchResults::Pending);
  }

  std::unique_ptr<LdapClient> client;
  // Does not own the search. It reads as null both before the search is started and after it is
  // deleted.
  QPointer<LdapSearchResults> search;
  QList<int> searchStates;
};

TEST(LdapClientMisbehavingPeerTest, EachMisbehaviourEndsInAKnownStateAndOneLine) {
  const qint64 limit = ldap_impl::LDAPReceiveBuffer::kMaxMessageOctets;
  const Case cases[] = {
      {"an entry that cannot be read", true,
       [](RawLdapPeer *, qint32 id) {
         // The first entry is good. The second has a sound envelope and id, but its body holds a
         // name and no attribute list. The result behind it must still be reached, so the search
         // ends as Done with one entry and a reason.
         return person(id, 1) + raw::message(id, raw::element(0x64, raw::element(0x04, "x"))) +
                raw::result(id, kSearchDone, 0);
       },
       kPatientMillis, LdapClient::Bound, LdapSearchResults::Done,
       "an LDAP message of the search was dropped as unreadable", QtWarningMsg,
       "Dropped unreadable LDAP message, connection:  \"127.0.0.1:%1\"", 1},
      {"an answer with an id never asked", true,
       [](RawLdapPeer *, qint32 id) {
         // The bind has id 1 and the search id 2, so 99 belongs to nothing. Only u2 is handed on,
         // and the search still counts as complete.
         return person(99, 1) + person(id, 2) + raw::result(id, kSearchDone, 0);
       },
       kPatientMillis, LdapClient::Bound, LdapSearchResults::Done, QString(), QtWarningMsg,
       "Dropped LDAP message with unknown message id:  99 , connection:  \"127.0.0.1:%1\"", 1},
      {"a search the server ends with an error", true,
       [](RawLdapPeer *, qint32 id) { return person(id, 1) + raw::result(id, kSearchDone, 4); },
       kPatientMillis, LdapClient::Bound, LdapSearchResults::Done,
       "the directory server ended the search with m_code=SizeLimitExceeded (4), m_dn=, "
       "m_diagnosticMessage=",
       QtWarningMsg, QString(), 1},
      {"entries without end", true,
       [](RawLdapPeer *peer, qint32 id) {
         // Shared because the stream keeps calling after this function has returned. At 1000
         // entries a call, the 101st call brings entry 100001, which breaks the count limit;
         // entries this small stay far below the octet limit by then.
         auto next = std::make_shared<int>(0);
         peer->startStream([id, next] {
           QByteArray chunk;
           for (int i = 0; i < 1000; ++i) {
             chunk += person(id, (*next)++);
           }
           return chunk;
         });
         return QByteArray();
       },
       kPatientMillis, LdapClient::Error, LdapSearchResults::Failed,
       "the search returned more than 100000 entries or 268435456 octets", QtWarningMsg,
       "LDAP search with message id 2 returned more than 100000 entries or 268435456 octets, "
       "directory server: \"127.0.0.1:%1\"",
       // Kept, as for any failure, until the owner lets the search go.
       100000},
      {"a message of 100 MiB", true,
       [](RawLdapPeer *peer, qint32) {
         auto left = std::make_shared<qint64>(qint64(100) * 1024 * 1024);
         peer->startStream([left] {
           // 1600 calls of 64 KiB use up the 100 MiB; after that the size is 0 and the chunk is
           // empty.
           const qint64 size = qMin<qint64>(*left, 64 * 1024);
           *left -= size;
           return QByteArray(size, '\x04');
         });
         // A sequence whose length takes four octets: 0x06400000 is 104857600 octets of content.
         // With these six header octets that makes the 104857606 of the log line.
         return QByteArray::fromHex("308406400000");
       },
       kPatientMillis, LdapClient::Error, LdapSearchResults::Failed, "an LDAP message was over the size limit",
       QtCriticalMsg,
       "LDAP message of 104857606 octets is over the limit of 16777216 octets, closing the "
       "connection: \"127.0.0.1:%1\"",
       0},
      {"a search never answered", true, [](RawLdapPeer *, qint32) { return QByteArray(); },
       300, LdapClient::Error, LdapSearchResults::Failed,
       "the directory server did not answer within 300 ms", QtWarningMsg,
       "LDAP operation with message id 2 not answered within 300 ms, directory server: "
       "\"127.0.0.1:%1\"",
       0},
      {"a bind never answered", false, nullptr, 300, LdapClient::Error, -1, QString(), QtWarningMsg,
       "LDAP operation with message id 1 not answered within 300 ms, directory server: "
       "\"127.0.0.1:%1\"",
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The handler needs the peer it is itself passed to. It captures this pointer by reference,
    // and the pointer is set before there is a client to send a request.
    RawLdapPeer *peerPointer = nullptr;
    RawLdapPeer peer([&](quint8 identifier, qint32 messageId) {
      if (identifier == kBindRequest) {
        return c.answersBind ? raw::result(messageId, kBindResponse, 0) : QByteArray();
      }
      // The answer is null in the case of the unanswered bind, and calling an empty std::function
      // throws. It is not reached there, as the client searches only once bound.
      return identifier == kSearchRequest ? c.answer(peerPointer, messageId) : QByteArray();
    });
    peerPointer = &peer;
    ASSERT_TRUE(peer.isListening());
    // The peak is a static of the class, so without this a case would be judged by the buffers of
    // earlier ones.
    LdapClient::resetPeakBufferedOctets();
    LogCapture log;
    SearchingClient searching(peer.port(), c.timeoutMillis);
    // Shorter than the operation timeout of the cases that do answer, so a stalled client fails
    // here instead of ending in a timeout of its own.
    ASSERT_TRUE(waitUntil([&] { return searching.isDone(); }, 300000));
    LdapClient *client = searching.client.get();
    const QPointer<LdapSearchResults> &search = searching.search;
    const QList<int> &searchStates = searching.searchStates;
    EXPECT_EQ(client->state(), c.clientState);
    if (c.searchState < 0) {
      EXPECT_TRUE(search.isNull());
    } else {
      ASSERT_FALSE(search.isNull());
      // A list of exactly one state also shows that the search did not change state a second time.
      EXPECT_EQ(searchStates, QList<int>{c.searchState});
      EXPECT_EQ(search->incompleteReason(), c.reason);
      EXPECT_EQ(search->entries().size(), c.entries);
    }
    const QStringList lines = log.texts(c.logType).filter(QStringLiteral("LDAP"));
    EXPECT_EQ(lines, c.logLine.isEmpty() ? QStringList()
                                         : QStringList{c.logLine.arg(peer.port())});
    // The bound allows one message of the largest size and one read on top, so the 100 MiB message
    // must be refused without being collected.
    EXPECT_LE(LdapClient::peakBufferedOctets(),
              limit + ldap_impl::LDAPClientImpl::kReadSliceOctets);
  }
}

// A stream of small messages is taken as it comes: what waits in the client stays near one
// read, however long the stream.
TEST(LdapClientMisbehavingPeerTest, ALongAnswerIsBufferedAReadAtATime) {
  RawLdapPeer *peerPointer = nullptr;
  RawLdapPeer peer([&](quint8 identifier, qint32 messageId) {
    if (identifier == kBindRequest) {
      return raw::result(messageId, kBindResponse, 0);
    }
    auto next = std::make_shared<int>(0);
    peerPointer->startStream([messageId, next] {
      QByteArray chunk;
      for (int i = 0; i < 1000 && *next < 20000; ++i) {
        chunk += person(messageId, (*next)++);
      }
      // Calls 1 to 20 send 1000 entries each. Call 21 finds nothing left, sends the result and
      // moves the counter to 20001, so later calls return an empty chunk and the result goes out
      // once.
      if (chunk.isEmpty() && *next == 20000) {
        ++*next;
        return raw::result(messageId, kSearchDone, 0);
      }
      return chunk;
    });
    return QByteArray();
  });
  peerPointer = &peer;
  LdapClient::resetPeakBufferedOctets();
  SearchingClient searching(peer.port(), LdapClient::kDefaultOperationTimeoutMillis);
  ASSERT_TRUE(waitUntil([&] { return searching.isDone(); }, 300000));
  const QPointer<LdapSearchResults> &search = searching.search;
  ASSERT_FALSE(search.isNull());
  EXPECT_EQ(search->state(), LdapSearchResults::Done);
  EXPECT_EQ(search->entries().size(), 20000);
  EXPECT_EQ(search->incompleteReason(), QString());
  // Three reads, whatever the number of entries: a client that gathered the answer before decoding
  // it would grow with the stream.
  EXPECT_LE(LdapClient::peakBufferedOctets(), 3 * ldap_impl::LDAPClientImpl::kReadSliceOctets);
}

}  // namespace
