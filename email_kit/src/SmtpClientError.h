#pragma once

#include <QDebug>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// How the sending of one mail ended. Any number can be carried, so a value from a newer peer
// of the library still has a name and a description.
class SmtpClientError {
 public:
  enum Value : qint32 {
    NoError = 0,
    ConnectionError = 1,
    AuthError = 2,
    SmtpServerError = 3,
    InconsistentStateError = 4,
  };

  constexpr SmtpClientError() : m_value(NoError) {}
  constexpr SmtpClientError(Value value) : m_value(value) {}
  constexpr explicit SmtpClientError(qint32 value) : m_value(value) {}

  constexpr qint32 value() const { return m_value; }
  // "Unknown(<n>)" for a number outside the enum, after one Critical log line.
  QString name() const;
  // Empty for NoError; "Unhandled case: <n>" for a number outside the enum.
  QString description() const;

  constexpr bool operator==(const SmtpClientError &other) const = default;

 private:
  qint32 m_value;
};

// SmtpClientError::AuthError
QDebug operator<<(QDebug debug, const SmtpClientError &error);

Q_DECLARE_METATYPE(SmtpClientError)

// Registers the type under its own name for queued signals; called by every SmtpClient before
// anyone can connect to it. Any thread, any number of times.
void registerSmtpClientErrorMetaType();
