#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "Asn1ArgList.h"
#include "impl/LDAPMessage.h"
#include "impl/LDAPReceiveBuffer.h"

// Search result entries near the message size limit, in the shapes that cost a decoder most.
namespace ldap_bench {

enum LargeEntryShape { ManyValues = 0, ManyAttributes = 1, FewHugeValues = 2, DeepControls = 3 };

// The largest content of a message the client takes: the limit less 0x30 and four length octets.
constexpr qsizetype kLargeContentOctets = ldap_impl::LDAPReceiveBuffer::kMaxMessageOctets - 5;

inline Asn1ArgList partialAttribute(const QString &type, const QList<QByteArray> &values) {
  Asn1ArgList valueElements;
  for (const QByteArray &value : values) {
    valueElements.addOctetString(value);
  }
  Asn1ArgList attribute;
  attribute.addOctetString(type);
  attribute.addSet(valueElements);
  return attribute;
}

// The content of one SearchResultEntry message of the id, a little under kLargeContentOctets:
// over a million values of one attribute, over 600,000 attributes of one value each, four values
// of 4 MiB, or a small entry followed by controls nested as deep as the octets allow (which
// nothing reads).
inline QByteArray largeEntryContent(int shape, qint32 messageId = 2) {
  const qsizetype budget = kLargeContentOctets - 256;
  Asn1ArgList attributes;
  QByteArray after;
  if (shape == ManyValues) {
    QList<QByteArray> values;
    for (qsizetype used = 0; used + 16 < budget; used += 14) {
      values.append(QByteArray::number(qint64(values.size())).rightJustified(12, '0'));
    }
    attributes.addSequence(partialAttribute(QStringLiteral("member"), values));
  } else if (shape == ManyAttributes) {
    // 26 octets each: 30 18, 04 07 and the type, 31 0d, 04 0b and the value.
    for (qsizetype used = 0, i = 0; used + 26 < budget; used += 26, ++i) {
      attributes.addSequence(partialAttribute(QStringLiteral("a%1").arg(i, 6, 10, QLatin1Char('0')),
                                              {"vvvvvvvvvvv"}));
    }
  } else if (shape == FewHugeValues) {
    attributes.addSequence(partialAttribute(QStringLiteral("jpegPhoto"),
                                            QList<QByteArray>(4, QByteArray(budget / 4 - 8, 'x'))));
  } else {
    attributes.addSequence(partialAttribute(QStringLiteral("uid"), {"deep"}));
    // 30 84 and four length octets per level, each holding all the levels inside it.
    const qsizetype levels = (budget - 64) / 6;
    after.reserve(levels * 6);
    for (qsizetype i = 0; i < levels; ++i) {
      const quint32 inside = quint32((levels - 1 - i) * 6);
      after.append('\x30').append('\x84');
      for (int shift = 24; shift >= 0; shift -= 8) {
        after.append(char(inside >> shift));
      }
    }
  }
  Asn1ArgList entry;
  entry.addOctetString(QStringLiteral("cn=large,ou=people,dc=example,dc=org"));
  entry.addSequence(attributes);
  Asn1ArgList message;
  message.addInteger(messageId);
  message.addElement(Asn1Identifier(Asn1Identifier::Application, 1,
                                    ldap_impl::LDAPMessage::SearchResultEntry),
                     entry.toByteArray());
  return message.toByteArray() + after;
}

}  // namespace ldap_bench
