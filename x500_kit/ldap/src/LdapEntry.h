#pragma once

#include <QList>
#include <QSharedDataPointer>
#include <QString>

#include "LdapAttribute.h"

class LdapEntryData;

// One entry of a search result: its DN and its attributes in the order received.
class LdapEntry {
 public:
  // The null entry: empty DN, no attributes.
  LdapEntry();
  LdapEntry(const QString &dn, const QList<LdapAttribute> &attributes);
  LdapEntry(const LdapEntry &other);
  LdapEntry &operator=(const LdapEntry &other);
  ~LdapEntry();

  bool isNull() const;
  const QString &dn() const;
  const QList<LdapAttribute> &attributes() const;

  bool operator==(const LdapEntry &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<LdapEntryData> d;
};
