/*
 * Declares a request identified by its type and id alone, with fromArgs and toArgs as the two
 * directions of its conversion to an argument list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the server push notification options.
class ServerPushNotificationOptionsRequest : public Request {
 public:
  ServerPushNotificationOptionsRequest();
  explicit ServerPushNotificationOptionsRequest(qint32 requestId);

  static ServerPushNotificationOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // No field is added to the base class, so two of these requests are equal exactly when their
  // Request parts are.
  bool operator==(const ServerPushNotificationOptionsRequest &other) const = default;
};

}  // namespace client_server_protocol
