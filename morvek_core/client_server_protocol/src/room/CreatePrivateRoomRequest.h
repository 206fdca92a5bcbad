#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId]: asks for the private room of the requesting user and
// the other user, which is created when it does not exist yet.
class CreatePrivateRoomRequest : public Request {
 public:
  CreatePrivateRoomRequest();
  CreatePrivateRoomRequest(qint32 requestId, qint64 userId);

  static CreatePrivateRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }

  bool operator==(const CreatePrivateRoomRequest &other) const = default;

 private:
  qint64 m_userId = 0;
};

}  // namespace client_server_protocol
