/*
 * Declares a message with no fields of its own: the request id is kept in the Request base, so the
 * defaulted comparison looks at that part alone.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: ends the requesting session.
class LogoutRequest : public Request {
 public:
  LogoutRequest();
  explicit LogoutRequest(qint32 requestId);

  static LogoutRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const LogoutRequest &other) const = default;
};

}  // namespace client_server_protocol
