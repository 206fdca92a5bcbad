#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomPictureProperties.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, ByteArray m_roomPictureData, ByteArray properties]: sets
// a room's picture to the bytes of an image file, or removes it when they are empty. The
// properties have no fields: their item is written empty, required on reading and its content
// ignored.
class SetRoomPictureRequest : public Request {
 public:
  // The null request: room id -1.
  SetRoomPictureRequest();
  SetRoomPictureRequest(qint32 requestId, qint64 roomId, const QByteArray &roomPictureData,
                        const RoomPictureProperties &roomPictureProperties);

  static SetRoomPictureRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const QByteArray &roomPictureData() const { return m_roomPictureData; }
  const RoomPictureProperties &roomPictureProperties() const { return m_roomPictureProperties; }

  bool operator==(const SetRoomPictureRequest &other) const = default;

 private:
  qint64 m_roomId = -1;
  QByteArray m_roomPictureData;
  RoomPictureProperties m_roomPictureProperties;
};

}  // namespace client_server_protocol
