/*
 * Turns an event type code into its name through a table that is parallel to the enum in the
 * header. A new type needs an enum value and a name at the same position, or later codes get wrong
 * names.
 */
#include "EngineEventType.h"

#include <QDebug>
#include <QStringView>

namespace {

// Indexed by the code, which runs from 0 without gaps.
constexpr QStringView kNames[] = {
    u"UserCreatedEngineEvent",
    u"UserUpdatedEngineEvent",
    u"UserDeletedEngineEvent",
    u"UserPictureCreatedEngineEvent",
    u"UserPictureChangedEngineEvent",
    u"UserPictureDeletedEngineEvent",
    u"RoomCreatedEngineEvent",
    u"RoomUpdatedEngineEvent",
    u"RoomDeletedEngineEvent",
    u"RoomPictureCreatedEngineEvent",
    u"RoomPictureUpdatedEngineEvent",
    u"RoomPictureDeletedEngineEvent",
    u"ChatHistoryClearedEngineEvent",
    u"UserToRoomRelationCreatedEngineEvent",
    u"UserToRoomRelationUpdatedEngineEvent",
    u"UserToRoomRelationDeletedEngineEvent",
    u"TextMessagesCreatedEngineEvent",
    u"TextMessagesUpdatedEngineEvent",
    u"TextMessageDeletedEngineEvent",
    u"AttachmentCreatedEngineEvent",
    u"AttachmentUpdatedEngineEvent",
    u"AttachmentDeletedEngineEvent",
    u"AttachmentUploadTaskCreatedEngineEvent",
    u"AttachmentUploadTaskUpdatedEngineEvent",
    u"AttachmentUploadTaskDeletedEngineEvent",
    u"AttachmentDownloadTaskCreatedEngineEvent",
    u"AttachmentDownloadTaskUpdatedEngineEvent",
    u"AttachmentDownloadTaskDeletedEngineEvent",
    u"LocalDataItemCreatedEngineEvent",
    u"LocalDataItemUpdatedEngineEvent",
    u"LocalDataItemDeletedEngineEvent",
    u"ServerPropertyChangedEngineEvent",
    u"TextMessagesMarkedAsReadEngineEvent",
};

}  // namespace

// The table has 33 names, so codes 0 to 32 are found: 12 gives "ChatHistoryClearedEngineEvent",
// while -1 or 33 is logged and returned as "-1" or "33".
QString EngineEventType::name() const {
  const qint32 code = m_value;
  if (code >= 0 && code < qint32(std::size(kNames))) {
    const QStringView name = kNames[code];
    // Wraps the characters without copying them, which works because the literals live as long as
    // the program.
    return QString::fromRawData(name.data(), name.size());
  }
  qCritical() << "Unexpected m_value:" << code;
  return QString::number(code);
}
