#pragma once

#include <QByteArray>
#include <QString>

#include "PushTokenServerError.h"
#include "PushTokens.h"

// The push-token service's reply as read: the tokens it carried and the error it reported.
class PushTokenServerReply {
 public:
  // Null tokens, no error.
  PushTokenServerReply() = default;
  // The default reply filled by PushTokenJsonUtil::fromJson; a body that is not JSON leaves it
  // the default reply (the failure is only logged).
  explicit PushTokenServerReply(const QByteArray &body);

  const PushTokens &pushTokens() const { return m_pushTokens; }
  void setPushTokens(const PushTokens &pushTokens) { m_pushTokens = pushTokens; }
  PushTokenServerError serverError() const { return m_serverError; }
  const QString &serverErrorDetails() const { return m_serverErrorDetails; }
  void setServerError(PushTokenServerError serverError, const QString &details);

  bool operator==(const PushTokenServerReply &other) const = default;

 private:
  PushTokens m_pushTokens;
  PushTokenServerError m_serverError;
  QString m_serverErrorDetails;
};
