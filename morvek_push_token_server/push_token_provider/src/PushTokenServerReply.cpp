#include "PushTokenServerReply.h"

#include "PushTokenJsonUtil.h"

PushTokenServerReply::PushTokenServerReply(const QByteArray &body) {
  PushTokenJsonUtil::fromJson(body, this);
}

void PushTokenServerReply::setServerError(PushTokenServerError serverError,
                                          const QString &details) {
  m_serverError = serverError;
  m_serverErrorDetails = details;
}
