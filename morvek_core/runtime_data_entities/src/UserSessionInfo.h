#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"

class UserSessionInfoData;

// Describes one live session to other sessions.
class UserSessionInfo {
 public:
  UserSessionInfo();
  // clientIpV4Address holds the first octet in its most significant byte.
  UserSessionInfo(const QByteArray &userSessionIdHash, qint64 userSessionCreatedUtcInMillis,
                  quint32 clientIpV4Address, ClientType clientType);
  UserSessionInfo(const UserSessionInfo &other);
  UserSessionInfo &operator=(const UserSessionInfo &other);
  ~UserSessionInfo();

  bool isNull() const;
  QByteArray userSessionIdHash() const;
  qint64 userSessionCreatedUtcInMillis() const;
  quint32 clientIpV4Address() const;
  ClientType clientType() const;

  QString toString() const;

  bool operator==(const UserSessionInfo &other) const;

 private:
  QSharedDataPointer<UserSessionInfoData> d;
};
