#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_voIPDeviceToken]: the token under which the session's device
// receives the pushes of incoming calls; may be empty.
class SetVoIPDeviceTokenRequest : public Request {
 public:
  SetVoIPDeviceTokenRequest();
  SetVoIPDeviceTokenRequest(qint32 requestId, const QString &voIPDeviceToken);

  static SetVoIPDeviceTokenRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &voIPDeviceToken() const { return m_voIPDeviceToken; }

  bool operator==(const SetVoIPDeviceTokenRequest &other) const = default;

 private:
  QString m_voIPDeviceToken;
};

}  // namespace client_server_protocol
