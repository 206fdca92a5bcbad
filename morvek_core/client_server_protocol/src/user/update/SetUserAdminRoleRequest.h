/*
 * Declares the request that sets or clears a user's admin flag, with its conversions to and from
 * an argument list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Bool m_isAdmin]
class SetUserAdminRoleRequest : public Request {
 public:
  SetUserAdminRoleRequest();
  SetUserAdminRoleRequest(qint32 requestId, qint64 userId, bool isAdmin);

  static SetUserAdminRoleRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  bool isAdmin() const { return m_isAdmin; }

  bool operator==(const SetUserAdminRoleRequest &other) const = default;

 private:
  // The default constructor names neither field, so these initialisers keep the default request
  // from holding indeterminate values.
  qint64 m_userId = 0;
  bool m_isAdmin = false;
};

}  // namespace client_server_protocol
