#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include "JsonReaderErrors.h"

// Reads typed values out of a JSON document by path ("a.b[1]", "items.length", "[0].name")
// without stopping at the first problem: every problem is recorded in errors() and the read
// gives an empty text, 0 or a JSON null. Callers check hasErrors() once at the end.
class JsonReader {
 public:
  enum class StringReadMode {
    // Trimmed; missing or blank is an error.
    TrimmedNotBlank = 0,
    // Unchanged; missing is an error, empty is not.
    Required = 1,
    // Unchanged; never an error.
    Optional = 2,
  };

  explicit JsonReader(const QByteArray &json);

  QString readString(const QString &path, StringReadMode mode);
  // A whole JSON number that fits in 64 bits as it is; other values through their text.
  qint64 readInt64(const QString &path);
  // Undefined, without an error, when the last key is missing.
  QJsonValue valueAt(const QString &path);

  bool hasErrors() const;
  JsonReaderErrors errors() const;

 private:
  QString textOf(const QJsonValue &value, const QString &path, StringReadMode mode);

  QJsonValue m_value;
  JsonReaderErrors m_errors;
};
