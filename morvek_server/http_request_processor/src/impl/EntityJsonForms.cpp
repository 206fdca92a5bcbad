/*
 * Builds the JSON objects that describe users, rooms, messages, attachments and permissions. The
 * functions share no state apart from the constant permission table and return a fresh value.
 * Larger forms are made of smaller ones: a message nests its read timestamps, issue properties and
 * attachments, and one user's view of a room is the shared room form with more keys inserted. The
 * key strings are what clients read, so renaming one changes the interface.
 */
#include "impl/EntityJsonForms.h"

#include <iterator>

#include "Attachment.h"
#include "AttachmentProperties.h"
#include "AttachmentState.h"
#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "Room.h"
#include "RoomPermissions.h"
#include "RoomType.h"
#include "TextMarkupType.h"
#include "TextMessage.h"
#include "TextMessagePriority.h"
#include "TextMessageProperties.h"
#include "TextMessageReadTimestamps.h"
#include "TextMessageType.h"
#include "User.h"
#include "UserStatus.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationProperties.h"

namespace http_request_processor_impl::Utils {
namespace {

// Pairs a JSON key with a pointer to the RoomPermissions member it shows, so that one loop can
// write all the flags.
struct PermissionKey {
  const char *key;
  PermissionState RoomPermissions::*flag;
};

// Key and member names differ in places: canSendMessagesInMainThread shows
// m_canSendTextMessagesInMainThread. When a flag is added to RoomPermissions and kFlagCount grows,
// the size check below stops the build until a row is added here. It counts rows only, so a row
// that repeats a member or names the wrong one would pass.
constexpr PermissionKey kPermissionKeys[] = {
    {"canSendMessagesInMainThread", &RoomPermissions::m_canSendTextMessagesInMainThread},
    {"canSendMessagesInDiscussion", &RoomPermissions::m_canSendTextMessagesInDiscussion},
    {"canEditOrDeleteOwnMessagesInMainThread",
     &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread},
    {"canEditOrDeleteOwnMessagesInDiscussion",
     &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion},
    {"canAttachOrDeleteFilesInOwnMessagesInMainThread",
     &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread},
    {"canAttachOrDeleteFilesInOwnMessagesInDiscussion",
     &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion},
    {"canSendFilesIntoRoomInMainThread", &RoomPermissions::m_canSendFilesIntoRoomInMainThread},
    {"canSendFilesIntoRoomInDiscussion", &RoomPermissions::m_canSendFilesIntoRoomInDiscussion},
    {"canReactToMessagesWithEmojiInMainThread",
     &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread},
    {"canReactToMessagesWithEmojiInDiscussion",
     &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion},
    {"canChangePropertiesOfUnrelatedIssues",
     &RoomPermissions::m_canChangePropertiesOfUnrelatedIssues},
    {"canRecordMeetings", &RoomPermissions::m_canRecordMeetings},
    {"canUseIntercom", &RoomPermissions::m_canUseIntercom},
    {"canIntercomListen", &RoomPermissions::m_canIntercomListen},
    {"canIntercomTalk", &RoomPermissions::m_canIntercomTalk},
    {"canIntercomWatchVideo", &RoomPermissions::m_canIntercomWatchVideo},
    {"canIntercomStreamVideo", &RoomPermissions::m_canIntercomStreamVideo},
    {"canShareScreen", &RoomPermissions::m_canShareScreen},
    {"canSendNudge", &RoomPermissions::m_canSendNudge},
    {"uiCanSeeWhoReadMessageInMainThread",
     &RoomPermissions::m_uiCanSeeWhoReadTextMessageInMainThread},
    {"uiCanSeeWhoReadMessageInDiscussion",
     &RoomPermissions::m_uiCanSeeWhoReadTextMessageInDiscussion},
    {"uiCanSeeRoomSidebar", &RoomPermissions::m_uiCanSeeRoomSidebar},
    {"canCreateIssues", &RoomPermissions::m_canCreateIssues},
    {"canCreateMeetings", &RoomPermissions::m_canCreateMeetings},
};
// The presence-status flag, last of the 25, has no member.
static_assert(std::size(kPermissionKeys) == std::size_t{RoomPermissions::kFlagCount - 1});

}  // namespace

QJsonObject userToJson(const User &user) {
  // The fields are picked by hand, so one that is added to User stays out of the answer until it
  // is listed here.
  return QJsonObject{
      {QStringLiteral("userId"), user.userId()},
      {QStringLiteral("userName"), user.userName()},
      {QStringLiteral("displayName"), user.displayName()},
      {QStringLiteral("status"), user.status().name()},
      {QStringLiteral("isAdmin"), user.isAdmin()},
      {QStringLiteral("createdUtc"), user.createdUtcMillis()},
      {QStringLiteral("lastModifiedUtc"), user.lastModifiedUtcMillis()},
  };
}

QJsonObject roomToJson(const Room &room, const UserToRoomRelation &relation,
                       const QString &displayName, int unreadMessageCount,
                       const TextMessage &lastTopLevelTextMessage) {
  // The inner call picks the two-argument overload, which builds the shared form; the outer one
  // adds the user's part.
  return roomToJson(roomToJson(room, lastTopLevelTextMessage), relation, displayName,
                    unreadMessageCount);
}

// Takes nothing that depends on a single user, so a caller can build this form once for a room and
// pass it to the per-user overload for each member.
QJsonObject roomToJson(const Room &room, const TextMessage &lastTopLevelTextMessage) {
  QJsonObject object{
      {QStringLiteral("roomId"), room.roomId()},
      {QStringLiteral("roomType"), room.roomType().name()},
      {QStringLiteral("createdUtc"), room.createdUtcMillis()},
      {QStringLiteral("lastModifiedUtc"), room.lastModifiedUtcMillis()},
  };
  // Only the id and the creation time of the last message are given, not its text.
  if (!lastTopLevelTextMessage.isNull()) {
    object.insert(QStringLiteral("lastMessage"),
                  QJsonObject{
                      {QStringLiteral("messageId"), lastTopLevelTextMessage.textMessageId()},
                      {QStringLiteral("createdUtc"), lastTopLevelTextMessage.createdUtcMillis()},
                  });
  }
  return object;
}

// The shared form is taken by value, so the inserts below change a copy and the caller's object
// can serve the next user.
QJsonObject roomToJson(QJsonObject sharedForm, const UserToRoomRelation &relation,
                       const QString &displayName, int unreadMessageCount) {
  const UserToRoomRelationProperties &properties = relation.properties();
  // Keys are kept sorted: the order of insertion does not show in the text.
  sharedForm.insert(QStringLiteral("displayName"), displayName);
  sharedForm.insert(QStringLiteral("unreadMessageCount"), unreadMessageCount);
  sharedForm.insert(QStringLiteral("isArchived"), properties.isArchived());
  sharedForm.insert(QStringLiteral("isPinned"), properties.isPinned());
  sharedForm.insert(QStringLiteral("isModerator"), properties.isModerator());
  return sharedForm;
}

QJsonObject textMessageToJson(const TextMessage &textMessage,
                              const QList<Attachment> &attachments, int commentCount) {
  const TextMessageProperties &properties = textMessage.properties();
  QJsonObject object{
      {QStringLiteral("messageId"), textMessage.textMessageId()},
      {QStringLiteral("userId"), textMessage.userId()},
      {QStringLiteral("roomId"), textMessage.roomId()},
      {QStringLiteral("markupType"), textMessage.textMarkupType().name()},
      {QStringLiteral("text"), textMessage.text()},
      {QStringLiteral("priority"), properties.priority().name()},
      {QStringLiteral("messageType"), textMessage.textMessageType().name()},
      {QStringLiteral("parentMessageId"), textMessage.parentTextMessageId()},
      {QStringLiteral("readTimestamps"),
       readTimestampsToJson(properties.textMessageReadTimestamps())},
  };
  // The two extra objects exclude each other, and a message of another type gets neither key, so a
  // reader has to look at "messageType" first.
  if (textMessage.textMessageType() == TextMessageType::Issue) {
    object.insert(QStringLiteral("issueProperties"), issuePropertiesToJson(properties));
  } else if (textMessage.textMessageType() == TextMessageType::Meeting) {
    const DateTimeDuration &slot = properties.dateTimeDuration();
    object.insert(QStringLiteral("meetingProperties"),
                  QJsonObject{
                      {QStringLiteral("timeUtc"), slot.dateTimeUtcMillis()},
                      {QStringLiteral("duration"), slot.durationMillis()},
                  });
  }
  object.insert(QStringLiteral("createdUtc"), textMessage.createdUtcMillis());
  object.insert(QStringLiteral("lastModifiedUtc"), textMessage.lastModifiedUtcMillis());
  object.insert(QStringLiteral("lastEditedUtc"), properties.lastEditedUtcMillis());
  // Inserted below even when nothing qualifies, so the key is present with an empty array.
  QJsonArray listed;
  for (const Attachment &attachment : attachments) {
    // The given list may cover several messages, so a caller can pass one list for a whole page.
    // Of three attachments, one belonging to another message, one of this message still in
    // UploadFromClientToServerInProgress and one of this message ready for download, only the last
    // is listed.
    if (attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient &&
        attachment.textMessageId() == textMessage.textMessageId()) {
      listed.append(attachmentToJson(attachment));
    }
  }
  object.insert(QStringLiteral("attachments"), listed);
  // Supplied by the caller and passed through unchanged.
  object.insert(QStringLiteral("commentCount"), commentCount);
  return object;
}

QJsonArray readTimestampsToJson(const TextMessageReadTimestamps &readTimestamps) {
  QJsonArray array;
  const QMap<qint64, qint64> &entries = readTimestamps.userIdToReadUtcMillis();
  // QMap iterates in ascending key order, so the entries come out sorted by user id, not by time:
  // 7 read at 200 and 3 read at 500 give user 3 first, then user 7.
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    array.append(QJsonObject{
        {QStringLiteral("userId"), it.key()},
        {QStringLiteral("readUtc"), it.value()},
    });
  }
  return array;
}

QJsonObject issuePropertiesToJson(const TextMessageProperties &properties) {
  QJsonArray assignees;
  // The ids become JSON numbers in their stored order; an issue without assignees gives an empty
  // array.
  for (const qint64 userId : properties.issueAssignees()) {
    assignees.append(userId);
  }
  return QJsonObject{
      {QStringLiteral("type"), properties.issueType().name()},
      {QStringLiteral("status"), properties.issueStatus().name()},
      {QStringLiteral("assignees"), assignees},
  };
}

// The checksum is raw bytes in the record, which JSON text cannot carry, so it is written as two
// hexadecimal digits per byte: the bytes 0x0a 0xff give "0aff", and a SHA-1 of 20 bytes gives 40
// characters. An empty checksum gives an empty string.
QJsonObject attachmentToJson(const Attachment &attachment) {
  return QJsonObject{
      {QStringLiteral("attachmentId"), attachment.attachmentId()},
      {QStringLiteral("textMessageId"), attachment.textMessageId()},
      {QStringLiteral("roomId"), attachment.roomId()},
      {QStringLiteral("attachmentState"), attachment.attachmentState().name()},
      {QStringLiteral("fileName"), attachment.fileName()},
      {QStringLiteral("fileSize"), attachment.fileSize()},
      {QStringLiteral("fileChecksum"), QString::fromLatin1(attachment.fileChecksum().toHex())},
      {QStringLiteral("hasThumbnail"), attachment.properties().hasThumbnail()},
      {QStringLiteral("createdUtc"), attachment.createdUtcMillis()},
      {QStringLiteral("lastModifiedUtc"), attachment.lastModifiedUtcMillis()},
  };
}

QJsonObject roomPermissionsToJson(const RoomPermissions &permissions) {
  QJsonObject object;
  for (const PermissionKey &entry : kPermissionKeys) {
    // The member pointer is applied first and its value compared after that, since .* binds
    // tighter than ==. A state other than Granted shows as false, so the answer does not tell such
    // states apart.
    object.insert(QLatin1String(entry.key), permissions.*entry.flag == PermissionState::Granted);
  }
  return object;
}

}  // namespace http_request_processor_impl::Utils
