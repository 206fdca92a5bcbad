/*
 * Carries a UserPicture as a single byte array item, with UserPictureSerializer doing the
 * conversion both ways. Reading can therefore fail at two levels, the item itself or the bytes
 * inside it, and both end in the same logged default event.
 */
#include "user_picture/UserPictureChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/PictureSerializers.h"

namespace client_server_protocol {

UserPictureChangedEvent::UserPictureChangedEvent()
    : NetworkMessage(NetworkMessageType::UserPictureChangedEvent, true) {}

UserPictureChangedEvent::UserPictureChangedEvent(const UserPicture &userPicture)
    : NetworkMessage(NetworkMessageType::UserPictureChangedEvent, false),
      m_userPicture(userPicture) {}

UserPictureChangedEvent UserPictureChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray pictureBytes = reader.read<QByteArray>();
  UserPicture picture;
  // The order matters: the bytes are parsed only once the item is known to have been read. The
  // picture is filled through the pointer, so it counts only when fromByteArray returns true.
  if (reader.hasError() ||
      !client_server_protocol_impl::UserPictureSerializer::fromByteArray(pictureBytes, &picture)) {
    logWrongArgs(NetworkMessageType::UserPictureChangedEvent, args);
    return UserPictureChangedEvent();
  }
  return UserPictureChangedEvent(picture);
}

ArgList UserPictureChangedEvent::toArgs() const {
  ArgList args;
  // The picture's inner format belongs to the serializer, so fields added to UserPicture have to
  // be handled there and not here.
  args.addByteArray(client_server_protocol_impl::UserPictureSerializer::toByteArray(m_userPicture));
  return args;
}

QString UserPictureChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userPicture.toString()"), m_userPicture.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
