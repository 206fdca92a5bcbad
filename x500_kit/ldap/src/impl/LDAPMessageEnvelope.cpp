/*
 * Wraps message content in its outer SEQUENCE for sending, or refers to a range within received
 * octets. The range is cut out only when content() is called.
 */
#include "impl/LDAPMessageEnvelope.h"

#include "Asn1Identifier.h"
#include "Asn1Length.h"
#include "impl/LDAPMessage.h"

namespace ldap_impl {

LDAPMessageEnvelope::LDAPMessageEnvelope(const LDAPMessage &request)
    : LDAPMessageEnvelope(fromContent(request.toByteArray())) {}

LDAPMessageEnvelope LDAPMessageEnvelope::fromContent(const QByteArray &content) {
  return fromContent(content, 0, content.size());
}

LDAPMessageEnvelope LDAPMessageEnvelope::fromContent(const QByteArray &octets, qsizetype start,
                                                     qsizetype size) {
  Q_ASSERT(start >= 0 && size >= 0 && start + size <= octets.size());
  LDAPMessageEnvelope envelope;
  envelope.m_isNull = false;
  envelope.m_octets = octets;
  // With start 4 and size 100, content() gives the octets 4 to 103.
  envelope.m_start = start;
  envelope.m_size = size;
  return envelope;
}

QByteArray LDAPMessageEnvelope::content() const {
  // mid gives the array itself, without a copy, when it is the whole.
  return m_octets.mid(m_start, m_size);
}

QByteArray LDAPMessageEnvelope::toByteArray() const {
  // Tells the null envelope, which has no octets, from one with empty content, which still gets an
  // identifier and a length.
  if (m_isNull) {
    return QByteArray();
  }
  return Asn1Identifier::encodedSequence() +
         Asn1Length(static_cast<quint32>(m_size)).toByteArray() + content();
}

}  // namespace ldap_impl
