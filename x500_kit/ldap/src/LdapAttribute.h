#pragma once

#include <QByteArray>
#include <QList>
#include <QSharedDataPointer>
#include <QString>

class LdapAttributeData;

// One attribute of a directory entry: its type and its values as the raw octets the directory
// holds (texts are their UTF-8 form).
class LdapAttribute {
 public:
  // The null attribute: empty type, no values.
  LdapAttribute();
  LdapAttribute(const QString &type, const QList<QByteArray> &values);
  LdapAttribute(const LdapAttribute &other);
  LdapAttribute &operator=(const LdapAttribute &other);
  ~LdapAttribute();

  bool isNull() const;
  const QString &type() const;
  const QList<QByteArray> &values() const;
  // Attribute descriptions ignore ASCII letter case: "UID" names the attribute "uid".
  bool hasType(const QString &name) const;
  static bool typesEqual(const QString &a, const QString &b);

  bool operator==(const LdapAttribute &other) const;

  // Values as lower-case hexadecimal, since they may be binary.
  QString toString() const;

 private:
  QSharedDataPointer<LdapAttributeData> d;
};
