#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "UserProperties.h"
#include "UserStatus.h"

namespace client_server_protocol {

// One account of an import request; the password is plain text. The default is the null record.
struct UserToImport {
  bool m_isNull = true;
  QString m_userName;
  QString m_password;
  UserStatus m_userStatus = UserStatus::Active;
  bool m_isAdmin = false;
  UserProperties m_userProperties;
  QList<qint64> m_roomIds;
  QList<qint64> m_moderatorRoomIds;

  bool operator==(const UserToImport &other) const = default;
};

}  // namespace client_server_protocol
