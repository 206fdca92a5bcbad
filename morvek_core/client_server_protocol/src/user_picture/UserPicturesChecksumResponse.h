#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_byMutualRoomsUserPicturesChecksum,
//  ByteArray m_allUserPicturesChecksum (optional)]; no error item. The checksums are SHA-1
// digests over the pictures of the users who share a room with the requester and of all users.
class UserPicturesChecksumResponse : public Response {
 public:
  UserPicturesChecksumResponse();
  UserPicturesChecksumResponse(qint32 requestId,
                               const QByteArray &byMutualRoomsUserPicturesChecksum,
                               const QByteArray &allUserPicturesChecksum);

  // A body that ends after the first checksum gives an empty second one.
  static UserPicturesChecksumResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QByteArray &byMutualRoomsUserPicturesChecksum() const {
    return m_byMutualRoomsUserPicturesChecksum;
  }
  const QByteArray &allUserPicturesChecksum() const { return m_allUserPicturesChecksum; }

  bool operator==(const UserPicturesChecksumResponse &other) const = default;

 private:
  QByteArray m_byMutualRoomsUserPicturesChecksum;
  QByteArray m_allUserPicturesChecksum;
};

}  // namespace client_server_protocol
