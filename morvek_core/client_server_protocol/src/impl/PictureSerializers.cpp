/*
 * Writes and reads one five-item form for both user and room pictures: owner id, image data,
 * properties, creation time, modification time. The two serializers differ only in which id they
 * pass as owner and which types they build, so a change to the form reaches both.
 */
#include "impl/PictureSerializers.h"

#include "impl/EntityForms.h"

namespace client_server_protocol_impl {
namespace {

QByteArray pictureForm(qint64 ownerId, const QByteArray &imageData, qint64 created,
                       qint64 lastModified) {
  ArgList args;
  args.addInt64(ownerId);
  args.addByteArray(imageData);
  // Holds the place of the properties; without it the two times would move up one position and no
  // longer match the reader.
  args.addByteArray(QByteArray());
  args.addInt64(created);
  args.addInt64(lastModified);
  return args.toByteArray();
}

template <typename Picture, typename Properties>
bool readPictureForm(const QByteArray &bytes, Picture *picture,
                     std::source_location where = std::source_location::current()) {
  return readEntityForm(
      bytes, picture,
      [](ArgReader &r) {
        const qint64 ownerId = r.readInt64();
        const QByteArray imageData = r.readByteArray();
        // Read only to step past the properties item.
        r.readByteArray();
        const qint64 created = r.readInt64();
        const qint64 lastModified = r.readInt64();
        // One check after the last read covers all five items.
        if (r.hasError()) {
          return Picture();
        }
        return Picture(ownerId, imageData, Properties(), created, lastModified);
      },
      where);
}

}  // namespace

QByteArray UserPictureSerializer::toByteArray(const UserPicture &picture) {
  // A null picture becomes an empty array, not a five-item form.
  if (picture.isNull()) {
    return {};
  }
  return pictureForm(picture.userId(), picture.imageData(), picture.createdUtcMillis(),
                     picture.lastModifiedUtcMillis());
}

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *picture) {
  return readPictureForm<UserPicture, UserPictureProperties>(bytes, picture);
}

QByteArray RoomPictureSerializer::toByteArray(const RoomPicture &picture) {
  if (picture.isNull()) {
    return {};
  }
  return pictureForm(picture.roomId(), picture.imageData(), picture.createdUtcMillis(),
                     picture.lastModifiedUtcMillis());
}

bool RoomPictureSerializer::fromByteArray(const QByteArray &bytes, RoomPicture *picture) {
  return readPictureForm<RoomPicture, RoomPictureProperties>(bytes, picture);
}

}  // namespace client_server_protocol_impl
