#pragma once

#include <QString>
#include <stdexcept>

// The one exception of the database layer: where it was thrown (for example
// "SQLiteDatabase::exec:123") and what went wrong. what() returns the message as UTF-8.
class DataLayerException : public std::runtime_error {
 public:
  DataLayerException(const QString &location, const QString &message);
  ~DataLayerException() override;

  const QString &location() const { return m_location; }

  // DataLayerException at <location> - <message>
  QString toString() const;

 private:
  QString m_location;
};
