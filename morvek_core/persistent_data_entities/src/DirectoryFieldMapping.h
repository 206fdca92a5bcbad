#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include "UserPropertyKey.h"

// Which directory attribute fills which profile field during directory synchronisation. An
// empty attribute name leaves the field alone. A copyable value (the map is implicitly shared).
class DirectoryFieldMapping {
 public:
  // Every mappable key with an empty attribute name.
  DirectoryFieldMapping();

  // The built-in mapping of the directory server's default options.
  static const DirectoryFieldMapping &defaultMapping();
  // The profile fields a directory may fill, in the order the synchronisation visits them.
  static const QList<UserPropertyKey> &mappableKeys();

  // Empty when the key has no entry.
  QString attributeName(UserPropertyKey key) const;

  // Pairs of Int16 key and String name overlay the all-empty mapping. Unreadable bytes log the
  // reader's error text and give the all-empty mapping.
  static DirectoryFieldMapping fromByteArray(const QByteArray &bytes);
  // An Int16 key and a String name per entry, in ascending key order.
  QByteArray toByteArray() const;

  QString toString() const;

  bool operator==(const DirectoryFieldMapping &other) const = default;

 private:
  void setAttributeName(UserPropertyKey key, const QString &attributeName);

  QMap<qint16, QString> m_attributeNameByKey;
};
