#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_roomPicturesChecksum]: a digest that changes whenever a
// picture of the user's rooms, or the set of those rooms with a picture, changes. Opaque to
// the protocol. No error item.
class RoomPicturesChecksumResponse : public Response {
 public:
  RoomPicturesChecksumResponse();
  RoomPicturesChecksumResponse(qint32 requestId, const QByteArray &roomPicturesChecksum);

  static RoomPicturesChecksumResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QByteArray &roomPicturesChecksum() const { return m_roomPicturesChecksum; }

  bool operator==(const RoomPicturesChecksumResponse &other) const = default;

 private:
  QByteArray m_roomPicturesChecksum;
};

}  // namespace client_server_protocol
