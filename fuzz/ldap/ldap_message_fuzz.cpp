// LDAP responses from the contents of one received LDAPMessage: every input gives no message,
// a null message, or a response of a handled kind whose result or entry can be read and
// printed, and an operation and a search with the same id take it without failing.
#include <QObject>

#include "Asn1ArgList.h"
#include "FuzzSupport.h"
#include "LdapClient.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPMessageResponses.h"
#include "impl/LDAPOperationResultImpl.h"
#include "impl/LDAPSearchResultsImpl.h"

using namespace ldap_impl;

namespace {

// Gives arbitrary bytes to the LDAP parser and passes whatever it makes to the two receivers of
// responses. The entry point checks the parsed message by its class, then builds a search and an
// operation on an IdleClient, which reports Bound and nothing else, and delivers the message to
// both. The seeds come from responseContent and result, so they have the same layout that the
// parser reads.
class IdleClient : public LdapClient {
 public:
  int state() const override { return Bound; }
};

// The bytes start at the message id: no outer sequence header is put around them. What is in after
// follows the operation as it is, which is where the controls of a message go; the default adds
// nothing.
QByteArray responseContent(qint32 messageId, qint32 protocolOp, const Asn1ArgList &elements,
                           const Asn1ArgList &after = Asn1ArgList()) {
  Asn1ArgList message;
  message.addInteger(messageId);
  message.addElement(Asn1Identifier(Asn1Identifier::Application, 1, protocolOp),
                     elements.toByteArray());
  return message.toByteArray() + after.toByteArray();
}

// The elements have no names, only places, so code, name and text must stay in the order that LDAP
// gives them.
Asn1ArgList result(qint32 code, const QString &dn, const QString &diagnosticMessage) {
  Asn1ArgList elements;
  elements.addEnumerated(code);
  elements.addOctetString(dn);
  elements.addOctetString(diagnosticMessage);
  return elements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto message = LDAPMessage::createFromByteArray(fuzzBytes(data, size));
  if (message == nullptr) {
    return 0;
  }
  // A null message is an object, not a null pointer. It must show -1 for both numbers and write
  // nothing, and it still goes on to the receivers below, with -1 as their id.
  if (message->isNull()) {
    FUZZ_REQUIRE(message->protocolOp() == -1 && message->messageId() == -1);
    FUZZ_REQUIRE(message->toByteArray().isEmpty());
  } else if (const auto *entry = dynamic_cast<const LDAPMessageSearchResultEntry *>(message.get())) {
    FUZZ_REQUIRE(!entry->entry().isNull());
    static_cast<void>(entry->entry().toString());
  } else {
    // A message that is neither null nor an entry has to be a result response, so a further class
    // made by the parser would stop here.
    const auto *response = dynamic_cast<const LDAPResultResponse *>(message.get());
    FUZZ_REQUIRE(response != nullptr && !response->ldapResult().isNull());
    static_cast<void>(response->ldapResult().toString());
  }
  IdleClient client;
  // Both receivers take their id from the message itself, so the delivery is not a mismatch of
  // ids. Each gets the message whatever its kind: a search entry also reaches the operation.
  LDAPSearchResultsImpl search(&client, message->messageId(), LdapSearchParams());
  LDAPOperationResultImpl operation(&client, message->messageId());
  search.onNewLDAPMessage(*message);
  operation.onNewLDAPMessage(*message);
  FUZZ_REQUIRE(search.state() != LdapSearchResults::Failed);
  FUZZ_REQUIRE(operation.state() != LdapOperationResult::Failed);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  // Built from the inside out: values into an attribute, the attribute into a list, the list into
  // the entry. The second value is a two-octet UTF-8 letter.
  Asn1ArgList values;
  values.addOctetString(QByteArray("b"));
  values.addOctetString(QByteArray("\xC3\xA9", 2));
  Asn1ArgList attribute;
  attribute.addOctetString(QStringLiteral("sn"));
  attribute.addSet(values);
  Asn1ArgList attributes;
  attributes.addSequence(attribute);
  Asn1ArgList entry;
  entry.addOctetString(QStringLiteral("cn=a,ou=people"));
  entry.addSequence(attributes);

  Asn1ArgList control;
  control.addOctetString(QByteArray("1.2.840.113556.1.4.319"));
  control.addBoolean(true);
  Asn1ArgList controls;
  controls.addSequence(control);
  Asn1ArgList withControls;
  withControls.addContextSpecific(0, controls);

  QList<QByteArray> seeds = {
      responseContent(1, LDAPMessage::BindResponse, result(0, QString(), QString())),
      responseContent(2, LDAPMessage::SearchResultEntry, entry),
      responseContent(2, LDAPMessage::SearchResultDone, result(4, "ou=people", "limit")),
      responseContent(2, LDAPMessage::SearchResultDone, result(0, QString(), QString()),
                      withControls),
      responseContent(3, LDAPMessage::AddResponse, result(68, "cn=a", "exists")),
      responseContent(4, LDAPMessage::CompareResponse, result(55, QString(), QString())),
  };
  // Requests are not handled on receipt, but they are what the writer makes.
  seeds.append(LDAPMessageBindRequest(5, QStringLiteral("cn=admin"), QStringLiteral("x")).toByteArray());
  seeds.append(LDAPMessageDeleteRequest(6, QStringLiteral("cn=a")).toByteArray());
  return seeds;
}
