#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "PresenceStatus.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_presenceStatus]: the status the user chooses. An unknown code
// reads as Undefined.
class SetPresenceStatusRequest : public Request {
 public:
  SetPresenceStatusRequest();
  SetPresenceStatusRequest(qint32 requestId, PresenceStatus presenceStatus);

  static SetPresenceStatusRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  PresenceStatus presenceStatus() const { return m_presenceStatus; }

  bool operator==(const SetPresenceStatusRequest &other) const = default;

 private:
  PresenceStatus m_presenceStatus = PresenceStatus::Undefined;
};

}  // namespace client_server_protocol
