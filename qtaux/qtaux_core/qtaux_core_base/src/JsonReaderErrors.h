#pragma once

#include <QString>
#include <QStringList>

// The problems a JsonReader met, in the order they arose.
class JsonReaderErrors {
 public:
  void append(const QString &error) { m_errors.append(error); }
  bool isEmpty() const { return m_errors.isEmpty(); }
  qsizetype size() const { return m_errors.size(); }
  const QStringList &texts() const { return m_errors; }

  // "JsonReaderErrors[A; B]".
  QString toString() const;

 private:
  QStringList m_errors;
};
