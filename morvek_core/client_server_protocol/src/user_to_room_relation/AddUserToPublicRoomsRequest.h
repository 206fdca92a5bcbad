#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Int64List m_roomIds]: makes a user a member of several
// public rooms. The room ids are held ascending without duplicates, whatever order they came in.
class AddUserToPublicRoomsRequest : public Request {
 public:
  AddUserToPublicRoomsRequest();
  AddUserToPublicRoomsRequest(qint32 requestId, qint64 userId, const FlatSet<qint64> &roomIds);

  static AddUserToPublicRoomsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const FlatSet<qint64> &roomIds() const { return m_roomIds; }

  bool operator==(const AddUserToPublicRoomsRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  FlatSet<qint64> m_roomIds;
};

}  // namespace client_server_protocol
