#pragma once

#include <QString>
#include <QStringList>

class StringUtil {
 public:
  // "ns::Class::method" gives "Class"; logs at Critical and gives "" for fewer than two parts.
  static QString shortClassNameFromFullMethodName(const QString &fullMethodName);
  // "ns::Class::method" gives "ns::Class"; same failures as above.
  static QString fullClassNameFromFullMethodName(const QString &fullMethodName);
  // Each markup tag and each run of white space becomes one blank; not trimmed.
  static QString stripHtmlTags(const QString &text);
  // Splits at LF, CR LF or CR, keeping empty lines.
  static QStringList splitLines(const QString &text);
};
