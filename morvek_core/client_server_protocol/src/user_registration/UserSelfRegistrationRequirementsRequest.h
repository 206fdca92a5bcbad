/*
 * Declares a request that adds no data to its base class, only its message type and conversions.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks, before login, what self-registration requires.
class UserSelfRegistrationRequirementsRequest : public Request {
 public:
  UserSelfRegistrationRequirementsRequest();
  // Explicit, so a bare integer does not silently turn into a request.
  explicit UserSelfRegistrationRequirementsRequest(qint32 requestId);

  static UserSelfRegistrationRequirementsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no fields here, equality is decided by the base class.
  bool operator==(const UserSelfRegistrationRequirementsRequest &other) const = default;
};

}  // namespace client_server_protocol
