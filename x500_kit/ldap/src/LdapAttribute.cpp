/*
 * Holds an attribute's fields in one shared, reference-counted block, so copying an attribute
 * copies a pointer and the texts and octets stay where they are. The fields sit in a plain struct
 * apart from the reference count, which lets the compiler write their comparison. Every accessor
 * is const and reads through the block without detaching it.
 */
#include "LdapAttribute.h"

#include <QStringList>

struct LdapAttributeFields {
  bool operator==(const LdapAttributeFields &other) const = default;

  bool m_isNull = true;
  QString m_type;
  QList<QByteArray> m_values;
};

class LdapAttributeData : public QSharedData, public LdapAttributeFields {};

namespace {

// Built on first use and then shared by all default-constructed attributes, which therefore need
// no allocation of their own.
const QSharedDataPointer<LdapAttributeData> &nullLdapAttributeData() {
  static const QSharedDataPointer<LdapAttributeData> data(new LdapAttributeData);
  return data;
}

}  // namespace

LdapAttribute::LdapAttribute() : d(nullLdapAttributeData()) {}

LdapAttribute::LdapAttribute(const QString &type, const QList<QByteArray> &values)
    : d(new LdapAttributeData) {
  d->m_isNull = false;
  d->m_type = type;
  d->m_values = values;
}

// Defaulted here and not in the header, because QSharedDataPointer needs the complete
// LdapAttributeData to copy or release it.
LdapAttribute::LdapAttribute(const LdapAttribute &other) = default;
LdapAttribute &LdapAttribute::operator=(const LdapAttribute &other) = default;
LdapAttribute::~LdapAttribute() = default;

bool LdapAttribute::isNull() const { return d->m_isNull; }
const QString &LdapAttribute::type() const { return d->m_type; }
const QList<QByteArray> &LdapAttribute::values() const { return d->m_values; }

bool LdapAttribute::hasType(const QString &name) const { return typesEqual(d->m_type, name); }

bool LdapAttribute::typesEqual(const QString &a, const QString &b) {
  if (a.size() != b.size()) {
    return false;
  }
  // Folds A to Z only, whatever the locale: 'U' (0x55) becomes 'u' (0x75), while 'Ä' and 'ä' stay
  // different.
  const auto fold = [](char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
  };
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (fold(a.at(i).unicode()) != fold(b.at(i).unicode())) {
      return false;
    }
  }
  return true;
}

// One shared block means equal without looking further. Otherwise the cast picks the fields base,
// as QSharedData has no comparison. Types are compared exactly here, so "UID" and "uid" differ
// although hasType matches them.
bool LdapAttribute::operator==(const LdapAttribute &other) const {
  return d == other.d || static_cast<const LdapAttributeFields &>(*d) == *other.d;
}

QString LdapAttribute::toString() const {
  if (d->m_isNull) {
    return QStringLiteral("LdapAttribute[Null]");
  }
  QStringList values;
  for (const QByteArray &value : d->m_values) {
    values.append(QString::fromLatin1(value.toHex()));
  }
  return QStringLiteral("LdapAttribute[m_type=") + d->m_type + QStringLiteral(", m_values=(") +
         values.join(QStringLiteral(", ")) + QStringLiteral(")]");
}
