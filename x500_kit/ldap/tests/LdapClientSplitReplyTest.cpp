// The client's receive buffer over a real socket, fed by a peer that writes its answers cut as
// networks cut them: every cut gives what one write gives, and a second client is served while
// the first one's answer is incomplete.
#include <gmock/gmock.h>

#include <QPointer>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "FakeLdapServer.h"
#include "LdapClient.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "ScriptedPeer.h"
#include "SplitDelivery.h"
#include "WaitUntil.h"
#include "impl/LDAPMessageEnvelope.h"
#include "impl/LDAPMessageRequests.h"

namespace {

// These values are used both by the client and by the script of the peer, so the requests the peer
// waits for are the ones the client sends.
const QString kBindDn = QStringLiteral("cn=admin,dc=example,dc=test");
const QString kPassword = QStringLiteral("secret");
const LdapSearchParams kSearch(QStringLiteral("ou=people,dc=example,dc=test"),
                               LdapSearchParams::WholeSubtree, LdapSearchParams::NeverDerefAliases,
                               0, 0, false,
                               LdapSearchFilterPointer(new LdapSearchPresentFilter(
                                   QStringLiteral("uid"))),
                               {});

// The first entry is over 127 octets and the last over 255, so cuts also fall inside long-form
// length octets.
const QList<LdapEntry> kEntries = {
    LdapEntry(QStringLiteral("uid=ann,ou=people,dc=example,dc=test"),
              {LdapAttribute(QStringLiteral("cn"), {"Ann Admin"}),
               LdapAttribute(QStringLiteral("mail"), {"ann@example.test"}),
               LdapAttribute(QStringLiteral("description"),
                             {QByteArray("Keeps the directory of the example company. ")
                                  .repeated(2)})}),
    LdapEntry(QStringLiteral("uid=bea,ou=people,dc=example,dc=test"),
              {LdapAttribute(QStringLiteral("objectClass"), {"person", "inetOrgPerson"}),
               LdapAttribute(QStringLiteral("cn"), {"Bea"})}),
    LdapEntry(QStringLiteral("uid=cy,ou=people,dc=example,dc=test"),
              {LdapAttribute(QStringLiteral("jpegPhoto"), {QByteArray(300, '\xA5')})}),
};

// Encodes a request to the octets that the client is expected to put on the socket.
QByteArray envelopeOf(const ldap_impl::LDAPMessage &request) {
  return ldap_impl::LDAPMessageEnvelope(request).toByteArray();
}

// Builds the dialogue as pairs of request and answer. The message ids follow the order of sending,
// 1 for the bind and 2 for the search, and each answer repeats the id of its request. All entries
// and the closing done message form one answer, so a cut can fall inside an entry, between two
// entries or before the done.
QList<split_delivery::Exchange> exchanges() {
  QByteArray searchAnswer;
  for (const LdapEntry &entry : kEntries) {
    searchAnswer += ldap_impl::LDAPMessageEnvelope::fromContent(
                        ldap_test::messageContent(2, ldap_impl::LDAPMessage::SearchResultEntry,
                                                  ldap_test::entryElements(entry.dn(),
                                                                           entry.attributes())))
                        .toByteArray();
  }
  searchAnswer += ldap_test::responseMessage(2, ldap_impl::LDAPMessage::SearchResultDone, 0);
  return {{envelopeOf(ldap_impl::LDAPMessageBindRequest(1, kBindDn, kPassword)),
           ldap_test::responseMessage(1, ldap_impl::LDAPMessage::BindResponse, 0)},
          {envelopeOf(ldap_impl::LDAPMessageSearchRequest(2, kSearch)), searchAnswer}};
}

// A client that binds once connected and searches once bound.
class SearchingClient {
 public:
  // The handler is in place before connect() is called, and each state change starts the next
  // step, so the client needs nothing but a running event loop.
  explicit SearchingClient(quint16 port) : m_client(createLdapClient(nullptr)) {
    LdapClient *client = m_client.get();
    QObject::connect(client, &LdapClient::stateChanged, client, [this, client] {
      // The flag and the search pointer let each request go out once, even if the same state is
      // signalled again. The flag is set before bind() so that a state change raised inside that
      // call could not start a second bind.
      if (client->state() == LdapClient::Connected && !m_hasBound) {
        m_hasBound = true;
        client->bind(kBindDn, kPassword);
      } else if (client->state() == LdapClient::Bound && m_search == nullptr) {
        m_search = client->search(kSearch);
      }
    });
    client->connect(QStringLiteral("127.0.0.1"), port, false);
  }

  bool isDone() const {
    // A client state beyond Bound counts as done too. A failed bind or connection then ends the
    // wait at once and shows up as a different outcome instead of a timeout.
    return m_client->state() > LdapClient::Bound ||
           (m_search != nullptr && m_search->state() != LdapSearchResults::Pending);
  }

  // The client's state, each entry, and the search's result.
  QStringList outcome() const {
    // Without a search this is the only line. A full run gives five: the state, the three entries
    // and the search result.
    QStringList lines{QStringLiteral("state %1").arg(m_client->state())};
    if (m_search != nullptr) {
      for (const LdapEntry &entry : m_search->entries()) {
        lines.append(entry.toString());
      }
      lines.append(QStringLiteral("search %1, %2")
                       .arg(m_search->state())
                       .arg(m_search->result().toString()));
    }
    return lines;
  }

 private:
  std::unique_ptr<LdapClient> m_client;
  bool m_hasBound = false;
  // QPointer becomes null when the object it points to is deleted, so the null checks above hold
  // for a deleted search as well.
  QPointer<LdapSearchResults> m_search;
};

TEST(LdapClientSplitReplyTest, BindAndSearchAnswersGiveOneResultInEveryDelivery) {
  test_support::LogCapture log;
  split_delivery::ScriptedPeer peer(exchanges());
  ASSERT_TRUE(peer.isListening());
  QByteArray stream;
  QList<qsizetype> answerStarts;
  // Collects the offset at which each answer starts in the joined stream, and after the loop the
  // total size as the end of the last one. With a bind answer of 14 octets the list begins 0, 14.
  for (const split_delivery::Exchange &exchange : exchanges()) {
    answerStarts.append(stream.size());
    stream += exchange.answer;
  }
  answerStarts.append(stream.size());
  // The header is the bind response's tag and short-form length.
  ASSERT_LT(quint8(stream.at(1)), 0x80);
  const qsizetype headerSize = 2;

  // The expected lines come from the entries themselves and not from an uncut run, so an error
  // common to all deliveries is found as well.
  QStringList expected{QStringLiteral("state %1").arg(LdapClient::Bound)};
  for (const LdapEntry &entry : kEntries) {
    expected.append(entry.toString());
  }
  expected.append(QStringLiteral("search %1, m_code=Success (0), m_dn=, m_diagnosticMessage=")
                      .arg(LdapSearchResults::Done));
  const QByteArray requests = exchanges().at(0).request + exchanges().at(1).request;

  for (const split_delivery::Delivery &delivery :
       split_delivery::deliveries(stream.size(), headerSize)) {
    SCOPED_TRACE(delivery.name.toStdString());
    // This has to come before the first client connects, because it applies to the next connection
    // only. The second client's connection is then answered by the peer from its script.
    peer.leaveNextConnectionToTest();
    SearchingClient first(peer.port());
    ASSERT_TRUE(test_support::waitUntil([&] { return peer.socketLeftToTest() != nullptr; }));
    QTcpSocket *socket = peer.socketLeftToTest();

    std::unique_ptr<SearchingClient> second;
    // Runs a whole second client while the first has only a part of its bind answer. The last
    // check shows that the first was in fact still waiting. A failed ASSERT leaves only this
    // lambda, not the test.
    const auto serveSecond = [&] {
      second = std::make_unique<SearchingClient>(peer.port());
      ASSERT_TRUE(test_support::waitUntil([&] { return second->isDone(); }));
      EXPECT_EQ(second->outcome(), expected);
      EXPECT_FALSE(first.isDone());
    };
    // Each round takes a start and the start after it, so the final offset serves only as an end.
    for (qsizetype i = 0; i + 1 < answerStarts.size(); ++i) {
      // An answer must not be sent before its request has arrived, or the client would receive a
      // reply to a message it has not sent yet.
      ASSERT_TRUE(test_support::waitUntil(
          [&] { return peer.receivedOnSocketLeftToTest().size() >= peer.requestEnd(i); }));
      // The cuts of the delivery apply to the whole stream, so they are narrowed to the range of
      // this answer. The callback goes along with the bind answer only, so the second client is
      // served once per delivery.
      ASSERT_TRUE(split_delivery::writeInPieces(
          socket, stream.mid(answerStarts.at(i), answerStarts.at(i + 1) - answerStarts.at(i)),
          split_delivery::within(delivery, answerStarts.at(i), answerStarts.at(i + 1)),
          i == 0 ? std::function<void()>(serveSecond) : std::function<void()>()));
    }
    // Shows that the callback was really called. Otherwise a delivery that never paused would pass
    // without having tested the second client.
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(test_support::waitUntil([&] { return first.isDone(); }));
    EXPECT_EQ(first.outcome(), expected);
    // The first client must have sent exactly the two requests, with nothing repeated or added
    // because of the cuts. Hexadecimal text makes a difference readable.
    EXPECT_EQ(ldap_test::hexOf(peer.receivedOnSocketLeftToTest()), ldap_test::hexOf(requests));
  }
  // The clients go with their loop iteration; the peer sees each connection closed.
  ASSERT_TRUE(test_support::waitUntil([&] { return peer.openConnectionCount() == 0; }));
  peer.close();
  EXPECT_TRUE(split_delivery::eventLoopIsIdle());
  // An incomplete message is a normal state of the buffer, so no delivery may leave a warning or
  // an error in the log.
  EXPECT_EQ(log.texts(QtWarningMsg) + log.texts(QtCriticalMsg), QStringList());
}

}  // namespace
