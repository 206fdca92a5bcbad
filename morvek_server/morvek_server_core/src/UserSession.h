#pragma once

#include <QByteArray>
#include <QObject>

// One logged-in session. Only its id and UDP key so far.
class UserSession : public QObject {
  Q_OBJECT

 public:
  UserSession(const QByteArray &userSessionId, const QByteArray &udpCryptKey, QObject *parent)
      : QObject(parent), m_userSessionId(userSessionId), m_udpCryptKey(udpCryptKey) {}

  const QByteArray &userSessionId() const { return m_userSessionId; }
  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

 private:
  QByteArray m_userSessionId;
  QByteArray m_udpCryptKey;
};
