/*
 * Declares the request that reports a device's idle flag, with fromArgs and toArgs as its two
 * directions on the wire.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Bool m_isIdleState]: whether the sending device is idle.
class SetIdleStateRequest : public Request {
 public:
  SetIdleStateRequest();
  SetIdleStateRequest(qint32 requestId, bool isIdleState);

  static SetIdleStateRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool isIdleState() const { return m_isIdleState; }

  bool operator==(const SetIdleStateRequest &other) const = default;

 private:
  // Stays false in the default request, which is also what fromArgs returns on a read error.
  bool m_isIdleState = false;
};

}  // namespace client_server_protocol
