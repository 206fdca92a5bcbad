// The client against a scripted server on loopback: states, message ids, what goes on the wire,
// and the responses slapd never sends unasked.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "FakeLdapServer.h"
#include "LdapAttribute.h"
#include "LdapModifyOption.h"
#include "LdapOperationResult.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPOperationResultImpl.h"
#include "impl/LDAPSocket.h"

using namespace ldap_impl;
using ldap_test::FakeLdapServer;
using ldap_test::hexOf;
using ldap_test::octets;
using ldap_test::responseMessage;
using test_support::LogCapture;
using test_support::waitUntil;

namespace {

// Used both for the calls on the client and for the octets expected at the server, so the two
// cannot drift apart.
const LdapSearchParams kSearch(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                               LdapSearchParams::DerefAlways, 0, 30, false,
                               LdapSearchFilterPointer(new LdapSearchPresentFilter(
                                   QStringLiteral("uid"))),
                               {QStringLiteral("cn")});

// Expected octets come from the request classes themselves. A comparison with them checks which
// requests were sent, with which ids and in which order; an encoding error would show on both
// sides alike and has to be caught by tests with fixed hex.
QByteArray envelopeOf(const LDAPMessage &request) {
  return LDAPMessageEnvelope(request).toByteArray();
}

// Holds one scripted server and one client per test and records the client's states in the order
// they are signalled. Most tests start with bindClient, which leaves the client Bound, id 1 used
// up, and both the record of states and the server's received octets empty.
class LdapClientFakeServerTest : public testing::Test {
 protected:
  // Also called by hand inside a test, after TearDown, to get a fresh client on the same server.
  // It does not clear m_states; bindClient does that.
  void SetUp() override {
    ASSERT_TRUE(m_server.isListening());
    m_client = new LDAPClientImpl(nullptr);
    QObject::connect(m_client, &LdapClient::stateChanged, [this] {
      m_states.append(m_client->state());
    });
  }
  // gtest runs this even when SetUp stopped at its first assertion; m_client is then still null
  // and the delete does nothing.
  void TearDown() override { delete m_client; }

  // Connected, bound with message id 1, and the server's copy of the client's octets emptied.
  void bindClient() {
    // The wait for Connected is needed before bind, because a bind in an earlier state sends
    // nothing. The client must not have used an id yet, as both the expected request and the
    // response carry id 1.
    m_client->connect(QStringLiteral("127.0.0.1"), m_server.port(), false);
    ASSERT_TRUE(waitUntil([&] { return m_client->state() == LdapClient::Connected; }));
    m_client->bind(QStringLiteral("cn=admin"), QStringLiteral("pw"));
    const QByteArray bind = envelopeOf(LDAPMessageBindRequest(1, QStringLiteral("cn=admin"),
                                                              QStringLiteral("pw")));
    ASSERT_TRUE(m_server.waitForReceived(bind.size()));
    // Compares everything received so far, so octets sent before the bind would show up here as
    // well.
    EXPECT_EQ(hexOf(m_server.received()), hexOf(bind));
    m_server.write(responseMessage(1, LDAPMessage::BindResponse, 0));
    ASSERT_TRUE(waitUntil([&] { return m_client->state() == LdapClient::Bound; }));
    // Cleared last, so that a test sees just what follows the bind; the Connected and Bound states
    // passed on the way are dropped too.
    m_server.clearReceived();
    m_states.clear();
  }

  FakeLdapServer m_server;
  LDAPClientImpl *m_client = nullptr;
  QList<int> m_states;
};

// Works by counting ids. An operation that is refused must not use one up, and a gap or a stray
// request would show in the octets the server has received.
TEST_F(LdapClientFakeServerTest, OperationsOutsideTheirStateSendNothingAndTakeNoId) {
  EXPECT_EQ(m_client->state(), LdapClient::Disconnected);
  EXPECT_EQ(m_client->search(kSearch), nullptr);
  EXPECT_EQ(m_client->deleteEntry(QStringLiteral("cn=a")), nullptr);
  // The name differs from the one bindClient uses, so if this bind were sent or kept for later,
  // the comparison there would fail.
  m_client->bind(QStringLiteral("cn=early"), QStringLiteral("pw"));
  m_client->unbind();
  // The bind gets id 1 all the same.
  bindClient();
  EXPECT_EQ(m_client->state(), LdapClient::Bound);

  // A second successful bind response changes nothing; connect and bind are not allowed now.
  m_server.write(responseMessage(1, LDAPMessage::BindResponse, 0));
  m_client->connect(QStringLiteral("127.0.0.1"), m_server.port(), false);
  m_client->bind(QStringLiteral("cn=again"), QStringLiteral("pw"));

  LdapSearchResults *search = m_client->search(kSearch);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->state(), LdapSearchResults::Pending);
  {
    LogCapture log;
    const LdapAttribute cn(QStringLiteral("cn"), {"a"});
    const LdapAttribute empty(QStringLiteral("mail"), {});
    // One attribute without values is enough to refuse the whole add, although "cn" has one. Both
    // calls are refused before an id is taken: the compare below gets 3, directly after the
    // search's 2.
    EXPECT_EQ(m_client->add(QStringLiteral("cn=a"), {cn, empty}), nullptr);
    EXPECT_EQ(m_client->modify(QStringLiteral("cn=a"), {LdapModifyOption(1, empty)}), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList({"Can't do LDAP Add operation with empty LdapAttribute values, "
                           "LdapAttribute name:  \"mail\"",
                           "Can't do LDAP MODIFY operation with empty LdapAttribute values, "
                           "LdapAttribute name:  \"mail\""}));
  }
  ASSERT_NE(m_client->compare(QStringLiteral("cn=a"), QStringLiteral("sn"), "b"), nullptr);
  m_client->unbind();
  // The state changes within the unbind call itself; no answer from the server is awaited.
  EXPECT_EQ(m_client->state(), LdapClient::Connected);
  EXPECT_EQ(m_states, QList<int>{LdapClient::Connected});
  // The pending search survives a return to Connected.
  EXPECT_EQ(search->state(), LdapSearchResults::Pending);

  // Ids 2, 3 and 4 follow the bind's 1 without a gap, so the second bind and the refused add and
  // modify took none.
  const QByteArray expected =
      envelopeOf(LDAPMessageSearchRequest(2, kSearch)) +
      envelopeOf(LDAPMessageCompareRequest(3, QStringLiteral("cn=a"), QStringLiteral("sn"), "b")) +
      envelopeOf(LDAPMessageUnbindRequest(4));
  ASSERT_TRUE(m_server.waitForReceived(expected.size()));
  EXPECT_EQ(hexOf(m_server.received()), hexOf(expected));
}

// Connects by hand, since bindClient insists on a successful bind. After the refusal neither
// another bind nor a search gets through on this client.
TEST_F(LdapClientFakeServerTest, ARefusedBindIsFinal) {
  m_client->connect(QStringLiteral("127.0.0.1"), m_server.port(), false);
  ASSERT_TRUE(waitUntil([&] { return m_client->state() == LdapClient::Connected; }));
  m_client->bind(QStringLiteral("cn=admin"), QStringLiteral("wrong"));
  // Placed before the response is written, so that the debug line logged on its arrival is
  // captured.
  LogCapture log;
  m_server.write(responseMessage(1, LDAPMessage::BindResponse, 49, QString(), "bad"));
  ASSERT_TRUE(waitUntil([&] { return m_client->state() == LdapClient::BindFailed; }));
  EXPECT_EQ(log.texts(QtDebugMsg),
            QStringList{"LDAP bind error, result:  \"m_code=InvalidCredentials (49), m_dn=, "
                        "m_diagnosticMessage=bad\""});
  // The mark against which the two attempts below are measured; events are processed before the
  // second look, to let octets wrongly queued reach the server.
  const qsizetype sent = m_server.received().size();
  m_client->bind(QStringLiteral("cn=admin"), QStringLiteral("again"));
  EXPECT_EQ(m_client->search(kSearch), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_server.received().size(), sent);
  // The extra parentheses keep the preprocessor from splitting the list at its comma into two
  // macro arguments.
  EXPECT_EQ(m_states, (QList<int>{LdapClient::Connected, LdapClient::BindFailed}));
}

// Each case answers two pending compares, of ids a and b, with the octets given, in the reads
// given; after each read the client has handed on everything whole.
TEST_F(LdapClientFakeServerTest, ResponsesAreHandedOnAsSoonAsTheyAreWhole) {
  Asn1ArgList control;
  control.addOctetString(QByteArray("1.2.840.113556.1.4.319"));
  Asn1ArgList controls;
  controls.addSequence(control);
  Asn1ArgList withControls;
  withControls.addContextSpecific(0, controls);
  using Reads = std::function<QList<QByteArray>(char a, char b)>;
  const auto first = [](char a) {
    // With a one-octet id the whole message is 21 octets: two of envelope header, three for the id
    // and sixteen for the operation. The split case below cuts by these positions.
    return responseMessage(a, LDAPMessage::CompareResponse, 6, "cn=a", "yes");
  };
  const auto second = [](char b) { return responseMessage(b, LDAPMessage::CompareResponse, 5); };

  // Reads and codes go together by index, so each read needs its pair of codes. The functions take
  // the ids as arguments because these are known once the compares have been issued.
  const struct {
    const char *name;
    Reads reads;
    // After each read: the result codes of a and b so far, -1 while pending.
    QList<QPair<int, int>> codes;
    // Left empty where the codes say enough; the text is then not compared.
    QString firstResult;
  } cases[] = {
      {"with controls",
       [&](char a, char) {
         return QList<QByteArray>{
             responseMessage(a, LDAPMessage::CompareResponse, 6, "", "", withControls)};
       },
       {{6, -1}},
       "m_code=CompareTrue (6), m_dn=, m_diagnosticMessage="},
      {"three length octets",
       [](char a, char) {
         // The length 0x0E is spread over three octets with leading zeros: 3 for the id and 11 for
         // the operation make 14.
         return QList<QByteArray>{octets("30 83 00 00 0E 02 01") + a +
                                  octets("6F 09 0A 01 06 04 01 78 04 01 79")};
       },
       {{6, -1}},
       "m_code=CompareTrue (6), m_dn=x, m_diagnosticMessage=y"},
      {"unknown result code",
       [](char a, char) {
         return QList<QByteArray>{responseMessage(a, LDAPMessage::CompareResponse, 99)};
       },
       {{99, -1}},
       "m_code=Other (99), m_dn=, m_diagnosticMessage="},
      {"two in one read",
       [&](char a, char b) { return QList<QByteArray>{first(a) + second(b)}; },
       {{6, 5}},
       "m_code=CompareTrue (6), m_dn=cn=a, m_diagnosticMessage=yes"},
      {"one split over three reads",
       [&](char a, char) {
         // The cuts fall after the envelope header (2 octets) and after the operation's header (2
         // + 5 = 7), so neither of the first two reads may complete the compare.
         return QList<QByteArray>{first(a).left(2), first(a).mid(2, 5), first(a).mid(7)};
       },
       {{-1, -1}, {-1, -1}, {6, -1}},
       ""},
      {"complete, then an incomplete one",
       [&](char a, char b) {
         // Six octets of the second message end after the operation's identifier, before its
         // length. The first result must not wait for the rest.
         return QList<QByteArray>{first(a) + second(b).left(6), second(b).mid(6)};
       },
       {{6, -1}, {6, 5}},
       ""},
      {"junk before, an unhandled reference between",
       [&](char a, char b) {
         // The reference carries the id of the first compare, which already has its result. It
         // must be passed over without changing that result or holding up the message behind it.
         const QByteArray reference = LDAPMessageEnvelope::fromContent(
                                          octets("02 01") + a + octets("73 05 04 03 6C 3A 78"))
                                          .toByteArray();
         return QList<QByteArray>{octets("00 00") + first(a) + reference + second(b)};
       },
       {{6, 5}},
       ""},
  };
  // One bound client serves the whole table, so junk or a half message left over from one case
  // would disturb the next.
  bindClient();
  const auto codeOf = [](const LdapOperationResult *result) {
    return result->state() == LdapOperationResult::Done ? result->result().codeNumber() : -1;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    LdapOperationResult *a = m_client->compare(QStringLiteral("cn=a"), QStringLiteral("sn"), "b");
    LdapOperationResult *b = m_client->compare(QStringLiteral("cn=a"), QStringLiteral("sn"), "c");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The ids are put into the octets as single chars. Two per case keeps them well below 128,
    // where one octet is enough for an INTEGER.
    const QList<QByteArray> reads =
        c.reads(char(static_cast<LDAPOperationResultImpl *>(a)->messageId()),
                char(static_cast<LDAPOperationResultImpl *>(b)->messageId()));
    for (int i = 0; i < reads.size(); ++i) {
      m_server.write(reads.at(i));
      const QPair<int, int> expected = c.codes.at(i);
      // A wait that ends at once when the codes are reached, and otherwise lets a wrong
      // hand-on show.
      waitUntil([&] { return qMakePair(codeOf(a), codeOf(b)) == expected; }, 1000);
      EXPECT_EQ(qMakePair(codeOf(a), codeOf(b)), expected) << "after read " << i;
    }
    if (!c.firstResult.isEmpty()) {
      EXPECT_EQ(a->result().toString(), c.firstResult);
    }
    // In several cases b is still pending at this point, so the client must also cope with a
    // result object that is deleted before its answer has come.
    delete a;
    delete b;
  }
  // The list was emptied by bindClient, so none of the odd inputs may have caused a change of
  // state, not even a passing one.
  EXPECT_EQ(m_client->state(), LdapClient::Bound);
  EXPECT_TRUE(m_states.isEmpty());
}

// The client must go back to the event loop between two messages, even when they arrived together.
TEST_F(LdapClientFakeServerTest, MessagesOfOneReadAreHandedOnInSuccessiveTurns) {
  bindClient();
  int turn = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++turn; });
  // A timer with interval 0 fires on each pass of the event loop, which makes the counter a clock
  // for turns.
  ticker.start(0);
  QList<int> turns;
  QObject::connect(m_client, &LDAPClientImpl::newLDAPMessage,
                   [&](const LDAPMessage &) { turns.append(turn); });
  QByteArray burst;
  for (int i = 0; i < 3; ++i) {
    const auto *deletion =
        static_cast<LDAPOperationResultImpl *>(m_client->deleteEntry(QStringLiteral("cn=a")));
    ASSERT_NE(deletion, nullptr);
    // The answers are collected and written in one piece below, after all three requests exist, so
    // that they can arrive in a single read.
    burst += responseMessage(deletion->messageId(), LDAPMessage::DelResponse, 0);
  }
  m_server.write(burst);
  ASSERT_TRUE(waitUntil([&] { return turns.size() == 3; }));
  // Strictly less: turns such as 5, 6, 7 pass, while 5, 5, 6 would mean that two messages were
  // handed on in one go.
  EXPECT_LT(turns.at(0), turns.at(1));
  EXPECT_LT(turns.at(1), turns.at(2));
}

// Covers both ways to lose the stream: the connection ends, or the octets can no longer be divided
// into messages. Either way the pending search must fail rather than stay open.
TEST_F(LdapClientFakeServerTest, LosingTheStreamEndsTheClientAndFailsWhatIsPending) {
  const struct {
    const char *name;
    std::function<void(FakeLdapServer &)> serverDoes;
    // The %1 stands for the server's port, filled in when the text is compared.
    QString critical;
  } cases[] = {
      {"the server closes",
       [](FakeLdapServer &server) { server.closeConnection(); },
       "Error  \"The remote host closed the connection\" , connection:  \"127.0.0.1:%1\""},
      {"an indefinite length",
       [](FakeLdapServer &server) { server.write(octets("30 80 02 01 02 65 00 00 00")); },
       "Unsupported Length octets number:  0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A client in the Error state cannot be used for the next case, so each one starts with a new
    // client. The server object stays, and its port with it.
    TearDown();
    SetUp();
    bindClient();
    LdapSearchResults *search = m_client->search(kSearch);
    ASSERT_NE(search, nullptr);
    LogCapture log;
    c.serverDoes(m_server);
    ASSERT_TRUE(waitUntil([&] { return m_client->state() == LdapClient::Error; }));
    EXPECT_EQ(search->state(), LdapSearchResults::Failed);
    QCoreApplication::processEvents();
    // Exactly one entry, even after further events: the loss must not be reported twice.
    EXPECT_EQ(m_states, QList<int>{LdapClient::Error});
    EXPECT_TRUE(log.texts(QtCriticalMsg).contains(c.critical.arg(m_server.port())))
        << log.texts(QtCriticalMsg).join('\n').toStdString();
    // Nothing more is heard.
    m_server.write(responseMessage(2, LDAPMessage::SearchResultDone, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(search->state(), LdapSearchResults::Failed);
  }
}

// The first part brings about the time-out without waiting for it; the second checks the warnings
// for a port that does not fit the TLS setting.
TEST_F(LdapClientFakeServerTest, ConnectionTimeOutAndPortWarnings) {
  {
    LogCapture log;
    m_client->connect(QStringLiteral("127.0.0.1"), m_server.port(), false);
    // A QPointer turns null if the socket is deleted, so it does not keep a stale address.
    QPointer<LDAPSocket> socket = m_client->socket();
    EXPECT_EQ(socket->connectionTimer()->interval(), 15000);
    // As if the 15 s had passed before the server answered.
    QMetaObject::invokeMethod(socket->connectionTimer(), "timeout");
    // Holds right after the signal, with no event loop in between; the server's answer therefore
    // had no chance to arrive first.
    EXPECT_EQ(m_client->state(), LdapClient::Error);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Error  \"The socket operation timed out.\" , "
                                         "connection:  \"127.0.0.1:%1\"")
                              .arg(m_server.port())});
  }
  const struct {
    quint16 port;
    bool isTls;
    QString warning;
  } cases[] = {
      {389, true,
       "You set LDAP port 389 AND using SSL, double check that you NEED SSL for this port."},
      {636, false,
       "You set LDAP port 636 AND NOT using SSL, double check that you DON'T NEED SSL for this "
       "port."},
  };
  // The warning comes from connect itself, so it does not matter whether something listens on
  // these ports. The client lives for one pass and the events of its connection are not awaited.
  for (const auto &c : cases) {
    LogCapture log;
    LDAPClientImpl client(nullptr);
    client.connect(QStringLiteral("127.0.0.1"), c.port, c.isTls);
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{c.warning});
    // The peer text is available before a connection exists.
    EXPECT_EQ(client.socket()->peer(), QStringLiteral("127.0.0.1:%1").arg(c.port));
  }
}

}  // namespace
