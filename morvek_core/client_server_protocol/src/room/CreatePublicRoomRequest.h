/*
 * Declares the request that carries the name of a public room to create, with conversion to and
 * from the argument list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_roomName]: creates a public room.
class CreatePublicRoomRequest : public Request {
 public:
  CreatePublicRoomRequest();
  CreatePublicRoomRequest(qint32 requestId, const QString &roomName);

  static CreatePublicRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &roomName() const { return m_roomName; }

  // Compares the Request base and then the name; a field added later joins the comparison without
  // a change here.
  bool operator==(const CreatePublicRoomRequest &other) const = default;

 private:
  QString m_roomName;
};

}  // namespace client_server_protocol
