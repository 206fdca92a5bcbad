/*
 * Encodes each kind of LDAP request as the elements of its protocolOp. The constructors only store
 * their arguments; encoding happens when LDAPMessage::toByteArray asks for identifier and content.
 * Most requests supply just their elements, while unbind and delete also replace the identifier
 * and the content, because LDAP encodes these two as primitive values. The order in which elements
 * are added is the order on the wire, so it must stay that of the protocol.
 */
#include "impl/LDAPMessageRequests.h"

#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"

namespace ldap_impl {

namespace {

constexpr qint32 kProtocolVersion = 3;
// The context-specific tags inside requests.
constexpr qint32 kSimpleAuthenticationTag = 0;
// Equal to the tag above without a clash, since a context-specific tag has meaning only within its
// own request.
constexpr qint32 kNewSuperiorTag = 0;

// The type, then a SET of the values; the caller wraps both in a SEQUENCE.
Asn1ArgList partialAttribute(const LdapAttribute &attribute) {
  // Values are added in the order of the list and as raw octets, so binary values need no
  // conversion.
  Asn1ArgList values;
  for (const QByteArray &value : attribute.values()) {
    values.addOctetString(value);
  }
  Asn1ArgList elements;
  elements.addOctetString(attribute.type());
  elements.addSet(values);
  return elements;
}

// Adds nothing for a filter of another kind.
void addFilter(Asn1ArgList &elements, const LdapSearchFilter &filter) {
  // An equality filter has two parts, so its tag encloses a pair of elements; a presence filter is
  // only a name, so the tag is put on the string itself.
  if (const auto *equality = dynamic_cast<const LdapSearchEqualityMatchFilter *>(&filter)) {
    Asn1ArgList assertion;
    assertion.addOctetString(equality->attributeDescription());
    assertion.addOctetString(equality->assertionValue());
    elements.addContextSpecific(LdapSearchFilter::EqualityMatch, assertion);
  } else if (const auto *present = dynamic_cast<const LdapSearchPresentFilter *>(&filter)) {
    elements.addContextSpecificString(LdapSearchFilter::Present,
                                      present->attributeDescription());
  }
}

}  // namespace

LDAPMessageBindRequest::LDAPMessageBindRequest(qint32 messageId, const QString &name,
                                               const QString &password)
    : LDAPMessage(BindRequest, messageId), m_name(name), m_password(password) {}

Asn1ArgList LDAPMessageBindRequest::protocolOpArgs() const {
  Asn1ArgList elements;
  // The version has to be the first element, ahead of the name and the credentials.
  elements.addInteger(kProtocolVersion);
  elements.addOctetString(m_name);
  // The tag tells the server which authentication choice follows; a plain octet string would not
  // identify it as a simple bind.
  elements.addContextSpecificString(kSimpleAuthenticationTag, m_password);
  return elements;
}

LDAPMessageUnbindRequest::LDAPMessageUnbindRequest(qint32 messageId)
    : LDAPMessage(UnbindRequest, messageId) {}

Asn1Identifier LDAPMessageUnbindRequest::protocolOpIdentifier() const {
  // The 0 selects the primitive form, which gives 0x40 + 2 = 0x42, where the base class would give
  // 0x62.
  return Asn1Identifier(Asn1Identifier::Application, 0, UnbindRequest);
}

Asn1ArgList LDAPMessageUnbindRequest::protocolOpArgs() const { return Asn1ArgList(); }

// An unbind carries no data, so its content is empty and the element consists of identifier and
// length alone.
QByteArray LDAPMessageUnbindRequest::protocolOpContent() const { return QByteArray(); }

LDAPMessageSearchRequest::LDAPMessageSearchRequest(qint32 messageId,
                                                   const LdapSearchParams &searchParams)
    : LDAPMessage(SearchRequest, messageId), m_searchParams(searchParams) {}

Asn1ArgList LDAPMessageSearchRequest::protocolOpArgs() const {
  Asn1ArgList elements;
  // Guards the dereference of the filter below; with a null filter no element is added at all.
  if (m_searchParams.filter().isNull()) {
    return elements;
  }
  elements.addOctetString(m_searchParams.baseDn());
  elements.addEnumerated(m_searchParams.scope());
  elements.addEnumerated(m_searchParams.derefAliases());
  elements.addInteger(m_searchParams.sizeLimit());
  elements.addInteger(m_searchParams.timeLimit());
  elements.addBoolean(m_searchParams.typesOnly());
  addFilter(elements, *m_searchParams.filter());
  Asn1ArgList attributes;
  for (const QString &attribute : m_searchParams.attributes()) {
    attributes.addOctetString(attribute);
  }
  // Added even when no attributes are named: the protocol expects the list, and an empty one asks
  // for all user attributes.
  elements.addSequence(attributes);
  return elements;
}

LDAPMessageModifyRequest::LDAPMessageModifyRequest(qint32 messageId, const QString &dn,
                                                   const QList<LdapModifyOption> &modifyOptions)
    : LDAPMessage(ModifyRequest, messageId), m_dn(dn), m_modifyOptions(modifyOptions) {}

Asn1ArgList LDAPMessageModifyRequest::protocolOpArgs() const {
  Asn1ArgList changes;
  // The order of the options is kept, as a server applies the changes in the order listed.
  for (const LdapModifyOption &option : m_modifyOptions) {
    Asn1ArgList change;
    change.addEnumerated(option.operation());
    // partialAttribute leaves out the enclosing SEQUENCE, so it is added here, inside the SEQUENCE
    // of the change itself.
    change.addSequence(partialAttribute(option.attribute()));
    changes.addSequence(change);
  }
  Asn1ArgList elements;
  elements.addOctetString(m_dn);
  elements.addSequence(changes);
  return elements;
}

LDAPMessageAddRequest::LDAPMessageAddRequest(qint32 messageId, const QString &dn,
                                             const QList<LdapAttribute> &attributes)
    : LDAPMessage(AddRequest, messageId), m_dn(dn), m_attributes(attributes) {}

Asn1ArgList LDAPMessageAddRequest::protocolOpArgs() const {
  Asn1ArgList attributes;
  for (const LdapAttribute &attribute : m_attributes) {
    // One SEQUENCE for each attribute, all of them inside the outer list that follows the DN.
    attributes.addSequence(partialAttribute(attribute));
  }
  Asn1ArgList elements;
  elements.addOctetString(m_dn);
  elements.addSequence(attributes);
  return elements;
}

LDAPMessageDeleteRequest::LDAPMessageDeleteRequest(qint32 messageId, const QString &dn)
    : LDAPMessage(DelRequest, messageId), m_dn(dn) {}

Asn1Identifier LDAPMessageDeleteRequest::protocolOpIdentifier() const {
  // Primitive, like unbind: 0x40 + 10 = 0x4A. It must change together with protocolOpContent,
  // which supplies a bare value to match.
  return Asn1Identifier(Asn1Identifier::Application, 0, DelRequest);
}

// Describes the DN as an element, but toByteArray does not send this form; it takes the content
// from protocolOpContent.
Asn1ArgList LDAPMessageDeleteRequest::protocolOpArgs() const {
  Asn1ArgList elements;
  elements.addOctetString(m_dn);
  return elements;
}

// The UTF-8 octets of the DN stand directly under the request's identifier, without an octet
// string header of their own.
QByteArray LDAPMessageDeleteRequest::protocolOpContent() const { return m_dn.toUtf8(); }

LDAPMessageModifyDNRequest::LDAPMessageModifyDNRequest(qint32 messageId, const QString &dn,
                                                       const QString &newRdn, bool deleteOldRdn,
                                                       const QString &newSuperior)
    : LDAPMessage(ModifyDNRequest, messageId),
      m_dn(dn),
      m_newRdn(newRdn),
      m_deleteOldRdn(deleteOldRdn),
      m_newSuperior(newSuperior) {}

Asn1ArgList LDAPMessageModifyDNRequest::protocolOpArgs() const {
  Asn1ArgList elements;
  elements.addOctetString(m_dn);
  elements.addOctetString(m_newRdn);
  elements.addBoolean(m_deleteOldRdn);
  // The new superior is optional. Leaving the element out keeps the entry under its present
  // parent, while an empty string would be sent as a DN.
  if (!m_newSuperior.isEmpty()) {
    elements.addContextSpecificString(kNewSuperiorTag, m_newSuperior);
  }
  return elements;
}

LDAPMessageCompareRequest::LDAPMessageCompareRequest(qint32 messageId, const QString &dn,
                                                     const QString &attributeDescription,
                                                     const QByteArray &assertionValue)
    : LDAPMessage(CompareRequest, messageId),
      m_dn(dn),
      m_attributeDescription(attributeDescription),
      m_assertionValue(assertionValue) {}

Asn1ArgList LDAPMessageCompareRequest::protocolOpArgs() const {
  // Name and value form a SEQUENCE of their own after the DN; the value stays raw octets, so
  // binary values can be compared.
  Asn1ArgList assertion;
  assertion.addOctetString(m_attributeDescription);
  assertion.addOctetString(m_assertionValue);
  Asn1ArgList elements;
  elements.addOctetString(m_dn);
  elements.addSequence(assertion);
  return elements;
}

}  // namespace ldap_impl
