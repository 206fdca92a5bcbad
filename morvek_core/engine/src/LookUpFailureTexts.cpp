/*
 * Builds the sentences that say which id a look-up or check failed on. Texts with one id go
 * through withId, which adds the decimal id and the closing full stop; the membership text carries
 * two ids and is joined directly. Nothing is looked up here, so 0 and negative ids are written as
 * given.
 */
#include "LookUpFailureTexts.h"

namespace {

QString withId(QLatin1StringView prefix, qint64 id) {
  // Each prefix must end in its equals sign: "Room not found by roomId=" with 42 gives "Room not
  // found by roomId=42."
  return prefix + QString::number(id) + QLatin1Char('.');
}

}  // namespace

QString userNotFoundText(qint64 userId) {
  return withId(QLatin1StringView("User not found by userId="), userId);
}

QString roomNotFoundText(qint64 roomId) {
  return withId(QLatin1StringView("Room not found by roomId="), roomId);
}

QString attachmentNotFoundText(qint64 attachmentId) {
  return withId(QLatin1StringView("Attachment not found by attachmentId="), attachmentId);
}

QString textMessageNotFoundText(qint64 textMessageId) {
  return withId(QLatin1StringView("TextMessage not found by textMessageId="), textMessageId);
}

QString textMessageAlreadyExistsText(qint64 textMessageId) {
  return withId(QLatin1StringView("TextMessage already exists with textMessageId="), textMessageId);
}

QString topLevelTextMessageExpectedText(qint64 textMessageId) {
  return withId(QLatin1StringView("Top level TextMessage expected by textMessageId="),
                textMessageId);
}

QString textMessageBelongsToAnotherRoomText(qint64 textMessageId) {
  return withId(QLatin1StringView("TextMessage belongs to another room, textMessageId="),
                textMessageId);
}

QString userToRoomRelationNotFoundText(qint64 userId, qint64 roomId) {
  // Both ids are qint64, so swapped arguments would compile and name the wrong user and room.
  return QLatin1StringView("UserToRoomRelation not found by userId=") + QString::number(userId) +
         QLatin1StringView(" and roomId=") + QString::number(roomId) + QLatin1Char('.');
}
