#pragma once

#include <QByteArray>

#include "RoomPicture.h"
#include "UserPicture.h"

namespace client_server_protocol_impl {

// The picture form, shared by user and room pictures. The properties have no fields: they are
// written empty and their bytes are ignored on reading.
class UserPictureSerializer {
 public:
  static QByteArray toByteArray(const UserPicture &picture);
  static bool fromByteArray(const QByteArray &bytes, UserPicture *picture);
};

class RoomPictureSerializer {
 public:
  static QByteArray toByteArray(const RoomPicture &picture);
  static bool fromByteArray(const QByteArray &bytes, RoomPicture *picture);
};

}  // namespace client_server_protocol_impl
