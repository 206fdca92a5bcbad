#pragma once

#include <QString>
#include <QtGlobal>

// The texts of failed look-ups, shared by the engine's log lines and the refusal reasons of the
// permission checks and request handlers. Ids are written in decimal.

// "User not found by userId=<id>."
QString userNotFoundText(qint64 userId);
// "Room not found by roomId=<id>."
QString roomNotFoundText(qint64 roomId);
// "Attachment not found by attachmentId=<id>."
QString attachmentNotFoundText(qint64 attachmentId);
// "TextMessage not found by textMessageId=<id>."
QString textMessageNotFoundText(qint64 textMessageId);
// "TextMessage already exists with textMessageId=<id>."
QString textMessageAlreadyExistsText(qint64 textMessageId);
// "Top level TextMessage expected by textMessageId=<id>."
QString topLevelTextMessageExpectedText(qint64 textMessageId);
// "TextMessage belongs to another room, textMessageId=<id>."
QString textMessageBelongsToAnotherRoomText(qint64 textMessageId);
// "UserToRoomRelation not found by userId=<user id> and roomId=<room id>."
QString userToRoomRelationNotFoundText(qint64 userId, qint64 roomId);
