#include "impl/LDAPReceiveBuffer.h"

#include "Asn1Length.h"

namespace ldap_impl {

namespace {

constexpr char kSequenceOctet = 0x30;

}  // namespace

void LDAPReceiveBuffer::append(const QByteArray &octets) {
  dropTakenOctets();
  m_bytes.append(octets);
}

void LDAPReceiveBuffer::clear() {
  m_bytes.clear();
  m_offset = 0;
}

void LDAPReceiveBuffer::dropTakenOctets() {
  if (m_offset == m_bytes.size()) {
    clear();
  } else if (m_offset > 0 && m_offset >= m_bytes.size() / 2) {
    // A copy of the rest, not remove(): a taken envelope may still share the octets, and
    // remove() would copy all of them first.
    m_bytes = m_bytes.sliced(m_offset);
    m_offset = 0;
  }
}

LDAPReceiveBuffer::Take LDAPReceiveBuffer::take(LDAPMessageEnvelope *out,
                                                qint64 *announcedOctets) {
  const qsizetype start = m_bytes.indexOf(kSequenceOctet, m_offset);
  if (start < 0) {
    if (size() > kMaxOctetsWithoutSequence) {
      clear();
    }
    return Take::Incomplete;
  }
  m_offset = start;
  const char *lengthOctets = m_bytes.constData() + start + 1;
  const qint64 available = m_bytes.size() - start - 1;
  const Asn1Length length = Asn1Length::fromData(lengthOctets, available);
  if (length.isNull()) {
    // fromData refuses a length form it does not read, after its own log line, only once all
    // the octets the first one announces are there; before that the header is just short.
    if (available < 1) {
      return Take::Incomplete;
    }
    const quint8 first = static_cast<quint8>(lengthOctets[0]);
    const int count = first & 0x7F;
    if (available < count + 1) {
      return Take::Incomplete;
    }
    return Take::Unreadable;
  }
  const qint64 messageOctets = 1 + qint64(length.encodedSize()) + qint64(length.value());
  if (messageOctets > kMaxMessageOctets) {
    if (announcedOctets != nullptr) {
      *announcedOctets = messageOctets;
    }
    return Take::TooLarge;
  }
  const qint64 contentStart = start + 1 + length.encodedSize();
  if (qint64(m_bytes.size()) - contentStart < qint64(length.value())) {
    return Take::Incomplete;
  }
  *out = LDAPMessageEnvelope::fromContent(m_bytes, contentStart, length.value());
  m_offset = contentStart + length.value();
  dropTakenOctets();
  return Take::Message;
}

}  // namespace ldap_impl
