#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "Asn1ArgList.h"
#include "LdapAttribute.h"
#include "impl/LDAPMessage.h"
#include "impl/LDAPMessageResponses.h"

// Hand-built response bytes, as a directory server would send them, for the decoding and
// result tests.
namespace ldap_test {

// "30 03 02 01 05" into its octets; blanks are skipped.
inline QByteArray octets(const char *hex) { return QByteArray::fromHex(QByteArray(hex)); }

// Upper-case hexadecimal with one blank between octets, as the examples are written.
inline QString hexOf(const QByteArray &bytes) {
  return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// The content of an LDAPMessage SEQUENCE: the messageID, the protocolOp [APPLICATION op]
// constructed, and any elements after it (the controls).
inline QByteArray messageContent(qint32 messageId, qint32 protocolOp,
                                 const Asn1ArgList &protocolOpElements,
                                 const Asn1ArgList &after = Asn1ArgList()) {
  Asn1ArgList message;
  message.addInteger(messageId);
  message.addElement(Asn1Identifier(Asn1Identifier::Application, 1, protocolOp),
                     protocolOpElements.toByteArray());
  return message.toByteArray() + after.toByteArray();
}

inline Asn1ArgList resultElements(qint32 code, const QString &dn = QString(),
                                  const QString &diagnosticMessage = QString()) {
  Asn1ArgList elements;
  elements.addEnumerated(code);
  elements.addOctetString(dn);
  elements.addOctetString(diagnosticMessage);
  return elements;
}

inline Asn1ArgList entryElements(const QString &dn, const QList<LdapAttribute> &attributes) {
  Asn1ArgList list;
  for (const LdapAttribute &attribute : attributes) {
    Asn1ArgList values;
    for (const QByteArray &value : attribute.values()) {
      values.addOctetString(value);
    }
    Asn1ArgList partial;
    partial.addOctetString(attribute.type());
    partial.addSet(values);
    list.addSequence(partial);
  }
  Asn1ArgList elements;
  elements.addOctetString(dn);
  elements.addSequence(list);
  return elements;
}

inline std::unique_ptr<ldap_impl::LDAPMessage> received(const QByteArray &content) {
  return ldap_impl::LDAPMessage::createFromByteArray(content);
}

// "op 1 id 1, m_code=Success (0), ..." or "op 4 id 2, cn=a, sn=b|c"; "no message" for null.
inline QString describe(const ldap_impl::LDAPMessage *message) {
  if (message == nullptr) {
    return QStringLiteral("no message");
  }
  QString text = QStringLiteral("op %1 id %2").arg(message->protocolOp()).arg(message->messageId());
  if (const auto *response = dynamic_cast<const ldap_impl::LDAPResultResponse *>(message);
      response != nullptr && !message->isNull()) {
    text += QStringLiteral(", ") + response->ldapResult().toString();
  }
  if (const auto *entry = dynamic_cast<const ldap_impl::LDAPMessageSearchResultEntry *>(message);
      entry != nullptr && !message->isNull()) {
    text += QStringLiteral(", ") + entry->entry().dn();
    for (const LdapAttribute &attribute : entry->entry().attributes()) {
      text += QStringLiteral(", ") + attribute.type() + QLatin1Char('=') +
              QString::fromUtf8(attribute.values().join('|'));
    }
  }
  return text;
}

}  // namespace ldap_test
