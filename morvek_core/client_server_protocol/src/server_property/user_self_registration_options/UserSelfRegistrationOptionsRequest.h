/*
 * Declares the query for the stored user self-registration options, which has no fields beyond
 * those of its base.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the user self-registration options.
class UserSelfRegistrationOptionsRequest : public Request {
 public:
  UserSelfRegistrationOptionsRequest();
  // Explicit, so that a bare number cannot be passed where a request is expected.
  explicit UserSelfRegistrationOptionsRequest(qint32 requestId);

  static UserSelfRegistrationOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const UserSelfRegistrationOptionsRequest &other) const = default;
};

}  // namespace client_server_protocol
