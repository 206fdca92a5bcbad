#pragma once

#include <QList>
#include <QString>

// One header line or one query item. The default pair is the null pair (a missing item).
class HttpNameValuePair {
 public:
  HttpNameValuePair() = default;
  HttpNameValuePair(const QString &name, const QString &value);

  bool isNull() const { return m_isNull; }
  const QString &name() const { return m_name; }
  const QString &value() const { return m_value; }

  bool operator==(const HttpNameValuePair &other) const = default;
  QString toString() const;

 private:
  bool m_isNull = true;
  QString m_name;
  QString m_value;
};
