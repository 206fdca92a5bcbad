#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Bool m_isUserNameAvailable]: true when the name is valid and no user has
// it.
class IsUserNameAvailableResponse : public Response {
 public:
  IsUserNameAvailableResponse();
  IsUserNameAvailableResponse(qint32 requestId, bool isUserNameAvailable);

  static IsUserNameAvailableResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool isUserNameAvailable() const { return m_isUserNameAvailable; }

  bool operator==(const IsUserNameAvailableResponse &other) const = default;

 private:
  bool m_isUserNameAvailable = false;
};

}  // namespace client_server_protocol
