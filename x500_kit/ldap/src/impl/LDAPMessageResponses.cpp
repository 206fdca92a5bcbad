/*
 * Reads the elements inside a response's protocolOp into an LdapResult or an LdapEntry while the
 * message object is being built. A part that cannot be read comes back as a null value, which each
 * caller passes upward until the constructor marks the whole message null.
 */
#include "impl/LDAPMessageResponses.h"

#include "impl/LDAPUtils.h"

namespace ldap_impl {

namespace {

// One PartialAttribute: a SEQUENCE of the type and a SET of primitive OCTET STRING values.
LdapAttribute readAttribute(const Asn1ArgList &attributes, qsizetype index) {
  Asn1ArgList attribute;
  QString type;
  Asn1ArgList valueElements;
  // The order matters: the type and the SET are looked up in the list that getSequence has just
  // filled.
  if (!attributes.getSequence(index, &attribute) || !attribute.getOctetString(0, &type) ||
      !attribute.getSet(1, &valueElements)) {
    return LdapAttribute();
  }
  QList<QByteArray> values;
  values.reserve(valueElements.count());
  // An empty SET skips the loop and is passed on as an empty list of values; one unreadable value
  // discards the values already gathered.
  for (qsizetype i = 0; i < valueElements.count(); ++i) {
    QByteArray value;
    if (!valueElements.getOctetString(i, &value)) {
      return LdapAttribute();
    }
    values.append(value);
  }
  return LdapAttribute(type, values);
}

// Element 0 is the DN and element 1 the list of attributes, kept in the order received.
LdapEntry readEntry(const Asn1ArgList &elements) {
  QString dn;
  Asn1ArgList attributeElements;
  if (!elements.getOctetString(0, &dn) || !elements.getSequence(1, &attributeElements)) {
    return LdapEntry();
  }
  QList<LdapAttribute> attributes;
  attributes.reserve(attributeElements.count());
  for (qsizetype i = 0; i < attributeElements.count(); ++i) {
    const LdapAttribute attribute = readAttribute(attributeElements, i);
    if (attribute.isNull()) {
      return LdapEntry();
    }
    attributes.append(attribute);
  }
  return LdapEntry(dn, attributes);
}

}  // namespace

LDAPResultResponse::LDAPResultResponse(qint32 protocolOp, qint32 messageId,
                                       const Asn1ArgList &protocolOpElements)
    : LDAPMessage(protocolOp, messageId),
      m_ldapResult(LDAPUtils::asn1ArgsToLDAPResult(protocolOpElements)) {
  if (m_ldapResult.isNull()) {
    setNull();
  }
}

LDAPMessageSearchResultEntry::LDAPMessageSearchResultEntry(qint32 messageId,
                                                           const Asn1ArgList &protocolOpElements)
    : LDAPMessage(SearchResultEntry, messageId), m_entry(readEntry(protocolOpElements)) {
  if (m_entry.isNull()) {
    setNull();
  }
}

}  // namespace ldap_impl
