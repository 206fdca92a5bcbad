#pragma once

#include <QByteArray>

#include "UserSessionInfo.h"
#include "UserSessionInfoList.h"

namespace client_server_protocol_impl {

// The session info forms; a list keeps its order.
class UserSessionInfoSerializer {
 public:
  static QByteArray toByteArray(const UserSessionInfo &info);
  static bool fromByteArray(const QByteArray &bytes, UserSessionInfo *info);
  static QByteArray toByteArray(const UserSessionInfoList &infos);
  static bool fromByteArray(const QByteArray &bytes, UserSessionInfoList *infos);
};

}  // namespace client_server_protocol_impl
