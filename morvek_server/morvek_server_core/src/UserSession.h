#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "core/NetworkMessage.h"
#include "UserIntercomSummary.h"
#include "UserSessionDiagnosticSettings.h"

// One logged-in session. Only its ids, UDP key, intercom summary and echo switches so far.
class UserSession : public QObject {
  Q_OBJECT

 public:
  UserSession(const QByteArray &userSessionId, const QByteArray &udpCryptKey, QObject *parent)
      : QObject(parent), m_userSessionId(userSessionId), m_udpCryptKey(udpCryptKey) {}

  qint64 userId() const { return m_userId; }
  const QByteArray &userSessionId() const { return m_userSessionId; }
  QByteArray userSessionIdHash() const {
    return client_server_protocol::computeUserSessionIdHash(m_userSessionId);
  }
  const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
  const UserSessionDiagnosticSettings &userSessionDiagnosticSettings() const {
    return m_userSessionDiagnosticSettings;
  }
  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

 private:
  qint64 m_userId = 0;
  QByteArray m_userSessionId;
  UserIntercomSummary m_userIntercomSummary;
  UserSessionDiagnosticSettings m_userSessionDiagnosticSettings;
  QByteArray m_udpCryptKey;
};
