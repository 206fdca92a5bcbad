#pragma once

#include <QString>
#include <QtGlobal>

// What an engine event reports. Consumers dispatch on it and then read the payload of the
// matching event class. Codes 3, 9 and 29 are named but nothing raises them.
class EngineEventType {
 public:
  enum Value : qint32 {
    UserCreatedEngineEvent = 0,
    UserUpdatedEngineEvent = 1,
    UserDeletedEngineEvent = 2,
    UserPictureCreatedEngineEvent = 3,
    UserPictureChangedEngineEvent = 4,
    UserPictureDeletedEngineEvent = 5,
    RoomCreatedEngineEvent = 6,
    RoomUpdatedEngineEvent = 7,
    RoomDeletedEngineEvent = 8,
    RoomPictureCreatedEngineEvent = 9,
    RoomPictureUpdatedEngineEvent = 10,
    RoomPictureDeletedEngineEvent = 11,
    ChatHistoryClearedEngineEvent = 12,
    UserToRoomRelationCreatedEngineEvent = 13,
    UserToRoomRelationUpdatedEngineEvent = 14,
    UserToRoomRelationDeletedEngineEvent = 15,
    TextMessagesCreatedEngineEvent = 16,
    TextMessagesUpdatedEngineEvent = 17,
    TextMessageDeletedEngineEvent = 18,
    AttachmentCreatedEngineEvent = 19,
    AttachmentUpdatedEngineEvent = 20,
    AttachmentDeletedEngineEvent = 21,
    AttachmentUploadTaskCreatedEngineEvent = 22,
    AttachmentUploadTaskUpdatedEngineEvent = 23,
    AttachmentUploadTaskDeletedEngineEvent = 24,
    AttachmentDownloadTaskCreatedEngineEvent = 25,
    AttachmentDownloadTaskUpdatedEngineEvent = 26,
    AttachmentDownloadTaskDeletedEngineEvent = 27,
    LocalDataItemCreatedEngineEvent = 28,
    LocalDataItemUpdatedEngineEvent = 29,
    LocalDataItemDeletedEngineEvent = 30,
    ServerPropertyChangedEngineEvent = 31,
    TextMessagesMarkedAsReadEngineEvent = 32,
  };

  constexpr EngineEventType(Value value) : m_value(value) {}

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // A code outside 0 to 32 (forced in through a cast) logs one Critical line and gives the
  // code in decimal.
  QString name() const;

  constexpr bool operator==(const EngineEventType &other) const = default;

 private:
  Value m_value;
};
