#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class Attachment;
class Room;
class RoomPermissions;
class TextMessage;
class TextMessageProperties;
class TextMessageReadTimestamps;
class User;
class UserToRoomRelation;

// The JSON forms in which the web API and the WebSocket channel show entities: ids and times as
// integers, enumerations by name, byte strings as lower-case hexadecimal, and absent data as
// the stored default, never null. Pure functions of their arguments.
namespace http_request_processor_impl::Utils {

// Without the password hash and the profile.
QJsonObject userToJson(const User &user);
// The flags come from the relation (a null one gives false); "lastMessage" is left out when
// the last message is null.
QJsonObject roomToJson(const Room &room, const UserToRoomRelation &relation,
                       const QString &displayName, int unreadMessageCount,
                       const TextMessage &lastTopLevelTextMessage);
// The same in two steps: what every user sees of the room, then one user's part added.
QJsonObject roomToJson(const Room &room, const TextMessage &lastTopLevelTextMessage);
QJsonObject roomToJson(QJsonObject sharedForm, const UserToRoomRelation &relation,
                       const QString &displayName, int unreadMessageCount);
// Lists only the given attachments of this message that are ready for download.
QJsonObject textMessageToJson(const TextMessage &textMessage,
                              const QList<Attachment> &attachments, int commentCount);
QJsonArray readTimestampsToJson(const TextMessageReadTimestamps &readTimestamps);
QJsonObject issuePropertiesToJson(const TextMessageProperties &properties);
QJsonObject attachmentToJson(const Attachment &attachment);
// 24 flags, each true only when Granted; the presence-status flag has no member.
QJsonObject roomPermissionsToJson(const RoomPermissions &permissions);

}  // namespace http_request_processor_impl::Utils
