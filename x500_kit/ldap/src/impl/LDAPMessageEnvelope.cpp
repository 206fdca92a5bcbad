#include "impl/LDAPMessageEnvelope.h"

#include "Asn1Identifier.h"
#include "Asn1Length.h"
#include "impl/LDAPMessage.h"

namespace ldap_impl {

LDAPMessageEnvelope::LDAPMessageEnvelope(const LDAPMessage &request)
    : m_isNull(false), m_content(request.toByteArray()) {}

LDAPMessageEnvelope LDAPMessageEnvelope::fromContent(const QByteArray &content) {
  LDAPMessageEnvelope envelope;
  envelope.m_isNull = false;
  envelope.m_content = content;
  return envelope;
}

QByteArray LDAPMessageEnvelope::toByteArray() const {
  if (m_isNull) {
    return QByteArray();
  }
  return Asn1Identifier::encodedSequence() +
         Asn1Length(static_cast<quint32>(m_content.size())).toByteArray() + m_content;
}

}  // namespace ldap_impl
