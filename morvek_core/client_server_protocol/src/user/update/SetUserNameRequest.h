/*
 * Declares the request that gives the user with a certain id a new name, with its conversions to
 * and from an argument list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, String m_userName]
class SetUserNameRequest : public Request {
 public:
  SetUserNameRequest();
  SetUserNameRequest(qint32 requestId, qint64 userId, const QString &userName);

  static SetUserNameRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const QString &userName() const { return m_userName; }

  bool operator==(const SetUserNameRequest &other) const = default;

 private:
  // Needs the initialiser because the default constructor leaves it out; m_userName starts empty
  // by itself.
  qint64 m_userId = 0;
  QString m_userName;
};

}  // namespace client_server_protocol
