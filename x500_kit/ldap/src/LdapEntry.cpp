/*
 * Keeps an entry's DN and attributes in a shared, reference-counted block, the same scheme
 * LdapAttribute uses. Copies of an entry point at one block, and its attributes in turn share
 * theirs.
 */
#include "LdapEntry.h"

#include <QStringList>

struct LdapEntryFields {
  bool operator==(const LdapEntryFields &other) const = default;

  bool m_isNull = true;
  QString m_dn;
  QList<LdapAttribute> m_attributes;
};

class LdapEntryData : public QSharedData, public LdapEntryFields {};

namespace {

const QSharedDataPointer<LdapEntryData> &nullLdapEntryData() {
  static const QSharedDataPointer<LdapEntryData> data(new LdapEntryData);
  return data;
}

}  // namespace

LdapEntry::LdapEntry() : d(nullLdapEntryData()) {}

// The new block has a single owner, so these writes through d never trigger a copy. An empty DN
// with no attributes still makes an entry that is not null.
LdapEntry::LdapEntry(const QString &dn, const QList<LdapAttribute> &attributes)
    : d(new LdapEntryData) {
  d->m_isNull = false;
  d->m_dn = dn;
  d->m_attributes = attributes;
}

LdapEntry::LdapEntry(const LdapEntry &other) = default;
LdapEntry &LdapEntry::operator=(const LdapEntry &other) = default;
LdapEntry::~LdapEntry() = default;

bool LdapEntry::isNull() const { return d->m_isNull; }
const QString &LdapEntry::dn() const { return d->m_dn; }
const QList<LdapAttribute> &LdapEntry::attributes() const { return d->m_attributes; }

// Attributes are compared as a list, so the same attributes in another order make entries unequal.
bool LdapEntry::operator==(const LdapEntry &other) const {
  return d == other.d || static_cast<const LdapEntryFields &>(*d) == *other.d;
}

QString LdapEntry::toString() const {
  if (d->m_isNull) {
    return QStringLiteral("LdapEntry[Null]");
  }
  QStringList attributes;
  for (const LdapAttribute &attribute : d->m_attributes) {
    attributes.append(attribute.toString());
  }
  return QStringLiteral("LdapEntry[m_dn=") + d->m_dn + QStringLiteral(", m_attributes=(") +
         attributes.join(QStringLiteral(", ")) + QStringLiteral(")]");
}
