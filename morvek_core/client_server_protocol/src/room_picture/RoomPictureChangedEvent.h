#pragma once

#include <QString>

#include "ArgList.h"
#include "RoomPicture.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_roomPicture]: a room's picture was set, replaced or removed. After a removal the
// picture is not null but has no image data and times 0.
class RoomPictureChangedEvent : public NetworkMessage {
 public:
  // The null event: a null picture.
  RoomPictureChangedEvent();
  explicit RoomPictureChangedEvent(const RoomPicture &roomPicture);

  static RoomPictureChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const RoomPicture &roomPicture() const { return m_roomPicture; }

  bool operator==(const RoomPictureChangedEvent &other) const = default;

 private:
  RoomPicture m_roomPicture;
};

}  // namespace client_server_protocol
