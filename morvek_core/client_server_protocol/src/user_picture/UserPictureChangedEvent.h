#pragma once

#include <QString>

#include "ArgList.h"
#include "UserPicture.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_userPicture (picture form)]: a user's picture was created, changed or removed; a
// removal carries the user's id with empty image data and both times 0.
class UserPictureChangedEvent : public NetworkMessage {
 public:
  UserPictureChangedEvent();
  explicit UserPictureChangedEvent(const UserPicture &userPicture);

  static UserPictureChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserPicture &userPicture() const { return m_userPicture; }

  bool operator==(const UserPictureChangedEvent &other) const = default;

 private:
  UserPicture m_userPicture;
};

}  // namespace client_server_protocol
