#pragma once

#include <QByteArray>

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

  bool isNull() const { return m_isNull; }
  const QByteArray &content() const { return m_content; }
  // 0x30, the length of the content, the content; empty for the null envelope.
  QByteArray toByteArray() const;

 private:
  bool m_isNull = true;
  QByteArray m_content;
};

}  // namespace ldap_impl
