// The operation and search results against a client whose state the test sets, fed with
// messages decoded from hand-built response bytes.
#include <gmock/gmock.h>

#include "LdapClient.h"
#include "LdapTestBytes.h"
#include "LogCapture.h"
#include "impl/LDAPOperationResultImpl.h"
#include "impl/LDAPSearchResultsImpl.h"

using namespace ldap_impl;
using ldap_test::entryElements;
using ldap_test::messageContent;
using ldap_test::octets;
using ldap_test::resultElements;
using test_support::LogCapture;

namespace {

// Lets a test drive the client's state directly, without a socket. It starts as Bound, the state
// in which requests are normally made.
class FakeLdapClient : public LdapClient {
 public:
  int state() const override { return m_state; }
  void setState(int state) {
    // The signal is sent only for a real change, so setting the same state twice gives the results
    // nothing to react to.
    if (m_state != state) {
      m_state = state;
      emit stateChanged();
    }
  }

 private:
  int m_state = Bound;
};

// The octets of the two null messages below contain this id as "02 01 04", so they have to change
// along with it. With another id they would be ignored for that reason alone and prove nothing.
constexpr qint32 kId = 4;

// A received message, or a change of the client's state.
struct Event {
  QByteArray content;
  // A value of 0 or more makes the event a state change and the content is then unused. The
  // default is -1 because 0 could be a real state.
  int clientState = -1;
};

Event entry(qint32 messageId, const QString &dn) {
  return {messageContent(messageId, LDAPMessage::SearchResultEntry, entryElements(dn, {}))};
}
Event response(qint32 protocolOp, qint32 messageId, qint32 code, const QString &dn = QString(),
               const QString &diagnosticMessage = QString()) {
  return {messageContent(messageId, protocolOp, resultElements(code, dn, diagnosticMessage))};
}
Event clientBecomes(int state) { return {QByteArray(), state}; }
// Decodes to a null message: an entry whose attribute is not a SEQUENCE, a result whose code is
// an INTEGER.
const Event kNullEntry = {octets("02 01 04 64 0B 04 04 63 6E 3D 61 30 03 04 01 78")};
// Here 65 is the tag of operation 5 and 07 the length of its content. That content begins with 02
// 01 00, an INTEGER, where a result needs an ENUMERATED with the tag 0A.
const Event kNullDone = {octets("02 01 04 65 07 02 01 00 04 00 04 00")};

// Feeds the events in their order, passing messages straight to the results object and state
// changes through the client. A failed ASSERT ends only this function, and the caller's checks
// still run.
template <typename Results>
void play(FakeLdapClient &client, Results *results, const QList<Event> &events) {
  for (const Event &event : events) {
    if (event.clientState >= 0) {
      client.setState(event.clientState);
      continue;
    }
    const auto message = ldap_test::received(event.content);
    // A message with unusable content still arrives as an object, one that says it is null. A
    // missing object would mean that the octets could not be read as a message at all.
    ASSERT_NE(message, nullptr);
    results->onNewLDAPMessage(*message);
  }
}

struct SearchCase {
  const char *label;
  QList<Event> events;
  // The value is 0 while pending, 1 once the done message has come and 2 after the client has
  // failed or disconnected.
  int state;
  QStringList dns;
  int emits;
  int resultCode;  // -1 for the null result
};

TEST(LdapResultsTest, SearchCollectsEntriesUntilItsDone) {
  // The later rows fix what happens after the end. A done message after a failure moves the state
  // from 2 to 1 and signals again, while a failure after the done changes nothing. A late entry is
  // still added, and a second done replaces the result without a signal, because the state stays
  // at 1.
  const SearchCase cases[] = {
      {"nothing yet", {}, 0, {}, 0, -1},
      {"three entries then done",
       {entry(kId, "cn=a"), entry(kId, "cn=b"), entry(kId, "cn=c"),
        response(LDAPMessage::SearchResultDone, kId, 0)},
       1, {"cn=a", "cn=b", "cn=c"}, 1, 0},
      {"another search's messages",
       {entry(kId + 1, "cn=x"), response(LDAPMessage::SearchResultDone, kId + 1, 0),
        entry(kId, "cn=a")},
       0, {"cn=a"}, 0, -1},
      {"done with an error code",
       {entry(kId, "cn=a"), response(LDAPMessage::SearchResultDone, kId, 4)}, 1, {"cn=a"}, 1, 4},
      {"not a done", {response(LDAPMessage::BindResponse, kId, 0), response(7, kId, 0)}, 0, {}, 0,
       -1},
      {"client disconnects", {entry(kId, "cn=a"), clientBecomes(LdapClient::Disconnected)}, 2,
       {"cn=a"}, 1, -1},
      {"bind fails", {clientBecomes(LdapClient::BindFailed)}, 2, {}, 1, -1},
      {"client fails", {clientBecomes(LdapClient::Error)}, 2, {}, 1, -1},
      {"client back to Connected", {clientBecomes(LdapClient::Connected)}, 0, {}, 0, -1},
      {"done after a failure",
       {clientBecomes(LdapClient::Error), response(LDAPMessage::SearchResultDone, kId, 0)}, 1, {},
       2, 0},
      {"failure after done",
       {response(LDAPMessage::SearchResultDone, kId, 0), clientBecomes(LdapClient::Error)}, 1, {},
       1, 0},
      {"entry after done",
       {response(LDAPMessage::SearchResultDone, kId, 0), entry(kId, "cn=z")}, 1, {"cn=z"}, 1, 0},
      {"second done",
       {response(LDAPMessage::SearchResultDone, kId, 0),
        response(LDAPMessage::SearchResultDone, kId, 3)},
       1, {}, 1, 3},
      {"null messages", {kNullEntry, kNullDone}, 0, {}, 0, -1},
  };
  for (const SearchCase &c : cases) {
    SCOPED_TRACE(c.label);
    LogCapture capture;
    // Each case needs a client of its own, since a state set by one case would otherwise carry
    // over to the next.
    FakeLdapClient client;
    auto *results = new LDAPSearchResultsImpl(&client, kId, LdapSearchParams());
    int emits = 0;
    // Connected before the events are played, so the count covers every signal they cause.
    QObject::connect(results, &LdapSearchResults::stateChanged, [&] { ++emits; });
    play(client, results, c.events);
    EXPECT_EQ(results->state(), c.state);
    QStringList dns;
    for (const LdapEntry &e : results->entries()) {
      dns.append(e.dn());
    }
    EXPECT_EQ(dns, c.dns);
    EXPECT_EQ(emits, c.emits);
    // The null result has to be mapped to -1, because its own number is 80 and would look like a
    // received code of 80.
    EXPECT_EQ(results->result().isNull() ? -1 : results->result().codeNumber(), c.resultCode);
    EXPECT_EQ(results->client(), &client);
  }
}

struct OperationCase {
  const char *label;
  QList<Event> events;
  int state;
  // Counts changes of state, not messages: two responses in a row give one signal, while a failure
  // followed by a response gives two.
  int emits;
  QString result;  // toString, or "null"
};

TEST(LdapResultsTest, OperationCompletesWithItsResponse) {
  const QString success = QStringLiteral("m_code=Success (0), m_dn=, m_diagnosticMessage=");
  // The object knows only its id and not which operation it stands for, so any of the five change
  // and compare responses completes it. A bind response, a search done or an entry is ignored even
  // when the id matches. As with searches, a response after a failure still completes the
  // operation, and a second response replaces the result without a new signal.
  const OperationCase cases[] = {
      {"nothing yet", {}, 0, 0, "null"},
      {"entry already exists",
       {response(LDAPMessage::AddResponse, kId, 68, "cn=a", "already there")}, 1, 1,
       "m_code=EntryAlreadyExists (68), m_dn=cn=a, m_diagnosticMessage=already there"},
      {"modify response", {response(LDAPMessage::ModifyResponse, kId, 0)}, 1, 1, success},
      {"delete response", {response(LDAPMessage::DelResponse, kId, 0)}, 1, 1, success},
      {"modify DN response", {response(LDAPMessage::ModifyDNResponse, kId, 0)}, 1, 1, success},
      {"compare response", {response(LDAPMessage::CompareResponse, kId, 5)}, 1, 1,
       "m_code=CompareFalse (5), m_dn=, m_diagnosticMessage="},
      {"bind response, done and entry of the id",
       {response(LDAPMessage::BindResponse, kId, 0),
        response(LDAPMessage::SearchResultDone, kId, 0), entry(kId, "cn=a")},
       0, 0, "null"},
      {"another operation's response", {response(LDAPMessage::AddResponse, kId + 1, 0)}, 0, 0,
       "null"},
      {"second response replaces the result",
       {response(LDAPMessage::AddResponse, kId, 0), response(LDAPMessage::AddResponse, kId, 68)},
       1, 1, "m_code=EntryAlreadyExists (68), m_dn=, m_diagnosticMessage="},
      {"client disconnects", {clientBecomes(LdapClient::Disconnected)}, 2, 1, "null"},
      {"response after a failure",
       {clientBecomes(LdapClient::Error), response(LDAPMessage::DelResponse, kId, 0)}, 1, 2,
       success},
      {"client back to Connected", {clientBecomes(LdapClient::Connected)}, 0, 0, "null"},
      {"null message", {kNullDone}, 0, 0, "null"},
  };
  for (const OperationCase &c : cases) {
    SCOPED_TRACE(c.label);
    LogCapture capture;
    FakeLdapClient client;
    auto *result = new LDAPOperationResultImpl(&client, kId);
    int emits = 0;
    QObject::connect(result, &LdapOperationResult::stateChanged, [&] { ++emits; });
    play(client, result, c.events);
    EXPECT_EQ(result->state(), c.state);
    EXPECT_EQ(emits, c.emits);
    // Naming the null result keeps an operation without a response apart from one that was
    // answered with Other, since both would print the code as Other (80).
    EXPECT_EQ(result->result().isNull() ? QStringLiteral("null") : result->result().toString(),
              c.result);
  }
}

}  // namespace
