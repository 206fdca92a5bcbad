#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome that a response carries: no error (code 0), or a code and a reason for people.
// The meaning of an error is its text; there is no table of codes.
class ResponseError {
 public:
  // No error.
  ResponseError();
  // Code 1 and the text.
  explicit ResponseError(const QString &errorText);

  qint8 errorCode() const { return m_errorCode; }
  const QString &errorText() const { return m_errorText; }
  bool isError() const { return m_errorCode != 0; }

  // Empty for code 0, whatever the text; else the bytes of [Int8 code, String text].
  QByteArray toByteArray() const;
  // Empty bytes give no error without a log line. Bytes that are no ArgList, or whose first two
  // items are not an Int8 and a String, give no error after one Critical line. A code read is
  // kept as it is, 0 with a text included; items after the second are ignored.
  static ResponseError fromByteArray(const QByteArray &bytes);

  QString toString() const;

  friend bool operator==(const ResponseError &a, const ResponseError &b) = default;

 private:
  ResponseError(qint8 errorCode, const QString &errorText);

  qint8 m_errorCode = 0;
  QString m_errorText;
};

}  // namespace client_server_protocol
