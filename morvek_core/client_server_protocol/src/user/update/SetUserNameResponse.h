/*
 * Declares the response to a rename, which adds the user id to the request id and error held by
 * the base class.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_userId]
class SetUserNameResponse : public Response {
 public:
  SetUserNameResponse();
  SetUserNameResponse(qint32 requestId, const ResponseError &error, qint64 userId);

  static SetUserNameResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }

  bool operator==(const SetUserNameResponse &other) const = default;

 private:
  // The response built by the default constructor reports 0 here, as that constructor sets only
  // the message type.
  qint64 m_userId = 0;
};

}  // namespace client_server_protocol
