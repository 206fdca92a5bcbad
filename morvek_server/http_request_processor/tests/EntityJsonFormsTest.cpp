/*
 * Checks the JSON forms that messages, users, rooms and room permissions are turned into, by
 * building entities in memory and comparing the result with literal JSON or with a set of expected
 * keys. No server or storage takes part. Small builders supply entities with fixed field values,
 * and those same numbers reappear in the expected JSON, so changing a builder means changing the
 * literals too. Whole objects are compared where possible, which makes an unexpected key fail as
 * surely as a missing one.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

#include "Attachment.h"
#include "Room.h"
#include "RoomPermissions.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "User.h"
#include "UserToRoomRelation.h"
#include "impl/EntityJsonForms.h"

namespace {

using namespace http_request_processor_impl;

// Every value of the form, nested ones included, is something other than JSON null.
bool hasNoNull(const QJsonValue &value) {
  if (value.isNull() || value.isUndefined()) {
    return false;
  }
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    // Recurses into members, so a null at any depth is found. An empty object or array passes,
    // since there is nothing in it to object to.
    return std::all_of(object.begin(), object.end(),
                       [](const auto &member) { return hasNoNull(QJsonValue(member)); });
  }
  if (value.isArray()) {
    const QJsonArray array = value.toArray();
    return std::all_of(array.begin(), array.end(),
                       [](const auto &item) { return hasNoNull(QJsonValue(item)); });
  }
  return true;
}

// A set makes the comparison independent of key order while still showing both missing and surplus
// keys.
QSet<QString> keysOf(const QJsonObject &object) {
  const QStringList keys = object.keys();
  return QSet<QString>(keys.begin(), keys.end());
}

// Malformed JSON yields an empty object here instead of an error, so a typo in an expected literal
// shows up as a failed comparison with a form that has members.
QJsonObject parsed(const char *json) { return QJsonDocument::fromJson(json).object(); }

// 20 bytes with upper-case-looking digits, written back in lower case.
const QByteArray kChecksum = QByteArray::fromHex("ABCDEF0123456789ABCDEF0123456789ABCDEF01");

// The room is 5, the size 1234 and the times 100 and 200 for every attachment; callers vary only
// what decides whether it is listed and how its checksum is shown.
Attachment attachment(qint64 attachmentId, qint64 textMessageId, AttachmentState state,
                      const QByteArray &checksum = kChecksum) {
  return Attachment(attachmentId, textMessageId, 5, state, QStringLiteral("a.pdf"), 1234, checksum,
                    AttachmentProperties(true), 100, 200);
}

// Message 40 by user 2 in room 5, created at 300 and modified at 400. The room test relies on the
// 40 and the 300 for its last message.
TextMessage message(TextMessageType type, const TextMessageProperties &properties = {}) {
  return TextMessage(40, 2, 5, 0, type, TextMarkupType::TextMarkdown, QStringLiteral("hi"),
                     properties, 300, 400);
}

TEST(EntityJsonFormsTest, TextMessageKeysFollowItsKind) {
  const QSet<QString> common{
      QStringLiteral("messageId"),     QStringLiteral("userId"),
      QStringLiteral("roomId"),        QStringLiteral("markupType"),
      QStringLiteral("text"),          QStringLiteral("priority"),
      QStringLiteral("messageType"),   QStringLiteral("parentMessageId"),
      QStringLiteral("readTimestamps"), QStringLiteral("createdUtc"),
      QStringLiteral("lastModifiedUtc"), QStringLiteral("lastEditedUtc"),
      QStringLiteral("attachments"),   QStringLiteral("commentCount")};
  struct Row {
    TextMessageType type;
    QString extraKey;
  };
  const Row rows[] = {
      {TextMessageType::Regular, QString()},
      {TextMessageType::Issue, QStringLiteral("issueProperties")},
      {TextMessageType::Meeting, QStringLiteral("meetingProperties")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.type.name().toStdString());
    const QJsonObject form = Utils::textMessageToJson(message(row.type), {}, 0);
    // A fresh copy per row, so the key added for an issue is not also expected of a meeting. A
    // regular message has the 14 common keys, the other two kinds have 15.
    QSet<QString> expected = common;
    if (!row.extraKey.isEmpty()) {
      expected.insert(row.extraKey);
    }
    EXPECT_EQ(keysOf(form), expected);
    EXPECT_TRUE(hasNoNull(form));
  }
  // A meeting without a time slot shows zeros, not null.
  EXPECT_EQ(Utils::textMessageToJson(message(TextMessageType::Meeting), {}, 0)
                .value(QStringLiteral("meetingProperties")),
            parsed(R"({"timeUtc": 0, "duration": 0})"));
}

TEST(EntityJsonFormsTest, IssueWithReadersAndAttachmentsInFull) {
  TextMessageProperties properties;
  properties.setPriority(TextMessagePriority::High);
  properties.setLastEditedUtcMillis(350);
  properties.setIssueType(IssueType::Bug);
  properties.setIssueStatus(IssueStatus::InProgress);
  // Given out of numeric order on purpose of the check below: the form must list the assignees as
  // [9, 3], just as they were set.
  properties.setIssueAssignees({9, 3});
  TextMessageReadTimestamps readTimestamps;
  // User 7 is entered before user 3, yet the expected form lists 3 first, so readers come out
  // ordered by user id and not by insertion.
  readTimestamps.setReadTimestamp(7, 600);
  readTimestamps.setReadTimestamp(3, 500);
  properties.setTextMessageReadTimestamps(readTimestamps);
  // The message id is far above 2^53, so a detour through double would show.
  constexpr qint64 kMessageId = 9007199254740993;
  // Two of the four must be left out: 11 because of its mismatch state and 13 because it belongs
  // to message 41. Attachment 14 has no checksum but is still listed, with an empty string in
  // place of a null.
  const QList<Attachment> attachments{
      attachment(11, kMessageId, AttachmentState::ChecksumVerificationOnServerSideMismatch),
      attachment(12, kMessageId, AttachmentState::ReadyForDownloadFromServerToClient),
      attachment(13, 41, AttachmentState::ReadyForDownloadFromServerToClient),
      attachment(14, kMessageId, AttachmentState::ReadyForDownloadFromServerToClient,
                 QByteArray()),
  };
  const TextMessage textMessage(kMessageId, 2, 5, 0, TextMessageType::Issue,
                                TextMarkupType::TextMarkdown, QStringLiteral("hi"), properties,
                                300, 400);
  const QJsonObject form = Utils::textMessageToJson(textMessage, attachments, 4);
  EXPECT_EQ(form, parsed(R"({
    "messageId": 9007199254740993, "userId": 2, "roomId": 5, "markupType": "TextMarkdown",
    "text": "hi", "priority": "High", "messageType": "Issue", "parentMessageId": 0,
    "readTimestamps": [{"userId": 3, "readUtc": 500}, {"userId": 7, "readUtc": 600}],
    "issueProperties": {"type": "Bug", "status": "InProgress", "assignees": [9, 3]},
    "createdUtc": 300, "lastModifiedUtc": 400, "lastEditedUtc": 350,
    "attachments": [
      {"attachmentId": 12, "textMessageId": 9007199254740993, "roomId": 5,
       "attachmentState": "ReadyForDownloadFromServerToClient", "fileName": "a.pdf",
       "fileSize": 1234, "fileChecksum": "abcdef0123456789abcdef0123456789abcdef01",
       "hasThumbnail": true, "createdUtc": 100, "lastModifiedUtc": 200},
      {"attachmentId": 14, "textMessageId": 9007199254740993, "roomId": 5,
       "attachmentState": "ReadyForDownloadFromServerToClient", "fileName": "a.pdf",
       "fileSize": 1234, "fileChecksum": "", "hasThumbnail": true, "createdUtc": 100,
       "lastModifiedUtc": 200}],
    "commentCount": 4})"))
      << QJsonDocument(form).toJson().constData();
  // The id is 2^53 + 1, which a double would round to 9007199254740992. Reading it back as a
  // 64-bit integer makes that loss of one visible.
  EXPECT_EQ(form.value(QStringLiteral("messageId")).toInteger(), kMessageId);
}

TEST(EntityJsonFormsTest, UserLeavesOutThePasswordHash) {
  const User user(8, QStringLiteral("carol"), QStringLiteral("stored-hash"),
                  UserStatus::Suspended, true, UserProperties(), 100, 200);
  // Comparing the whole object means the hash would fail the test under any key. The display name
  // equals the user name here, as the properties are left at their defaults.
  EXPECT_EQ(Utils::userToJson(user), parsed(R"({
    "userId": 8, "userName": "carol", "displayName": "carol", "status": "Suspended",
    "isAdmin": true, "createdUtc": 100, "lastModifiedUtc": 200})"));
}

TEST(EntityJsonFormsTest, RoomFlagsFromTheRelationAndOptionalLastMessage) {
  // The stored name differs from the name passed to roomToJson, so the expected "Shown" proves
  // that the argument is the one displayed.
  const Room room(5, RoomType::Public, QStringLiteral("stored name"), RoomProperties(), 100, 200);
  UserToRoomRelationProperties properties;
  properties.setIsPinned(true);
  properties.setIsModerator(true);
  const QJsonObject withAll =
      Utils::roomToJson(room, UserToRoomRelation(2, 5, properties), QStringLiteral("Shown"), 3,
                        message(TextMessageType::Regular));
  // The last message is cut down to its id and creation time; its text and other fields must not
  // appear. The archived flag was not set and reads as false.
  EXPECT_EQ(withAll, parsed(R"({
    "roomId": 5, "roomType": "Public", "displayName": "Shown", "createdUtc": 100,
    "lastModifiedUtc": 200, "unreadMessageCount": 3, "isArchived": false, "isPinned": true,
    "isModerator": true, "lastMessage": {"messageId": 40, "createdUtc": 300}})"));
  // Keys come out sorted however the form was put together (the channel adds the user's part
  // to a form shared by the room's members).
  EXPECT_EQ(QJsonDocument(withAll).toJson(QJsonDocument::Compact),
            QByteArray(R"({"createdUtc":100,"displayName":"Shown","isArchived":false,)"
                       R"("isModerator":true,"isPinned":true,)"
                       R"("lastMessage":{"createdUtc":300,"messageId":40},"lastModifiedUtc":200,)"
                       R"("roomId":5,"roomType":"Public","unreadMessageCount":3})"));
  // A default-constructed message stands for a room without messages. The key is then left out
  // altogether, while the flags of a default relation are still present as false.
  const QJsonObject bare =
      Utils::roomToJson(room, UserToRoomRelation(), QStringLiteral("Shown"), 0, TextMessage());
  EXPECT_FALSE(bare.contains(QStringLiteral("lastMessage")));
  EXPECT_EQ(bare.value(QStringLiteral("isPinned")), QJsonValue(false));
  EXPECT_EQ(bare.value(QStringLiteral("isModerator")), QJsonValue(false));
  EXPECT_TRUE(hasNoNull(bare));
}

TEST(EntityJsonFormsTest, EachPermissionKeyShowsItsOwnFlagGrantedOnly) {
  // In the flags' key order; the 25th flag has no key.
  const QStringList keys{
      QStringLiteral("canSendMessagesInMainThread"),
      QStringLiteral("canSendMessagesInDiscussion"),
      QStringLiteral("canEditOrDeleteOwnMessagesInMainThread"),
      QStringLiteral("canEditOrDeleteOwnMessagesInDiscussion"),
      QStringLiteral("canAttachOrDeleteFilesInOwnMessagesInMainThread"),
      QStringLiteral("canAttachOrDeleteFilesInOwnMessagesInDiscussion"),
      QStringLiteral("canSendFilesIntoRoomInMainThread"),
      QStringLiteral("canSendFilesIntoRoomInDiscussion"),
      QStringLiteral("canReactToMessagesWithEmojiInMainThread"),
      QStringLiteral("canReactToMessagesWithEmojiInDiscussion"),
      QStringLiteral("canChangePropertiesOfUnrelatedIssues"),
      QStringLiteral("canRecordMeetings"),
      QStringLiteral("canUseIntercom"),
      QStringLiteral("canIntercomListen"),
      QStringLiteral("canIntercomTalk"),
      QStringLiteral("canIntercomWatchVideo"),
      QStringLiteral("canIntercomStreamVideo"),
      QStringLiteral("canShareScreen"),
      QStringLiteral("canSendNudge"),
      QStringLiteral("uiCanSeeWhoReadMessageInMainThread"),
      QStringLiteral("uiCanSeeWhoReadMessageInDiscussion"),
      QStringLiteral("uiCanSeeRoomSidebar"),
      QStringLiteral("canCreateIssues"),
      QStringLiteral("canCreateMeetings")};
  // Each round grants one flag and reads all keys, so two keys wired to each other's flags fail in
  // both of their rounds.
  for (int flag = 0; flag < RoomPermissions::kFlagCount; ++flag) {
    SCOPED_TRACE(flag);
    // Denied and Inherited both read as false.
    RoomPermissions permissions = RoomPermissions::allDenied();
    // Must come before the grant below: in the round that tests this very flag, Granted then
    // overwrites Inherited. The other way round, that round would find no true value.
    permissions.m_canSendNudge = PermissionState::Inherited;
    // The table holds pointers to members, so the flag is chosen by index and its position has to
    // match that of its key in the list above.
    permissions.*RoomPermissions::kFlags[flag] = PermissionState::Granted;
    const QJsonObject form = Utils::roomPermissionsToJson(permissions);
    EXPECT_EQ(keysOf(form), QSet<QString>(keys.begin(), keys.end()));
    for (qsizetype key = 0; key < keys.size(); ++key) {
      // With flag 18 only keys[18], canSendNudge, may be true. With flag 24, one past the last of
      // the 24 keys, no comparison matches and every key must be false.
      EXPECT_EQ(form.value(keys[key]), QJsonValue(key == flag)) << keys[key].toStdString();
    }
  }
}

}  // namespace
