#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ldap_impl {

class LDAPMessage;

// One LDAPMessage as it travels: the SEQUENCE identifier 0x30, the length octets and the
// content (the messageID and protocolOp elements and whatever follows them).
class LDAPMessageEnvelope {
 public:
  // The null envelope: no message.
  LDAPMessageEnvelope() = default;
  // The content is the request's messageID and protocolOp elements.
  explicit LDAPMessageEnvelope(const LDAPMessage &request);
  // A received message's content octets.
  static LDAPMessageEnvelope fromContent(const QByteArray &content);
  // The content octets [start, start + size) of received octets, which are shared, not copied:
  // content() copies them out on the thread that asks, so a large message costs the thread that
  // took it from the stream nothing. start and size must lie within octets.
  static LDAPMessageEnvelope fromContent(const QByteArray &octets, qsizetype start,
                                         qsizetype size);

  bool isNull() const { return m_isNull; }
  QByteArray content() const;
  qsizetype contentSize() const { return m_size; }
  // 0x30, the length of the content, the content; empty for the null envelope.
  QByteArray toByteArray() const;

 private:
  bool m_isNull = true;
  QByteArray m_octets;
  qsizetype m_start = 0;
  qsizetype m_size = 0;
};

}  // namespace ldap_impl
