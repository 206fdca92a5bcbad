/*
 * Checks the engine events from three sides: the numeric type codes and their names, the type and
 * text of concrete events, and the payload they hand back. Small helpers build id sets, messages
 * and attachments with fixed filler values, so a test varies just the id, text or state it cares
 * about. The text checks run from a table whose rows build an event on demand, and one loop judges
 * them all through the EngineEvent base. The last test pins down that copying an event as its base
 * type keeps the type and drops the payload.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QVariant>
#include <functional>
#include <memory>

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "LogCapture.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomPictureDeletedEngineEvent.h"
#include "RoomPictureUpdatedEngineEvent.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"

namespace {

// Lets a test write a set as a braced list. The set sorts and drops duplicates, so ids({7, 1, 7})
// holds 1 and 7.
FlatSet<qint64> ids(const QList<qint64> &values) { return FlatSet<qint64>(values); }

// Two messages from here differ only in id and text, so a failed comparison points at one of
// those.
TextMessage message(qint64 id, const QString &text) {
  return TextMessage(id, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                     TextMessageProperties(), 100, 200);
}

// The same id with two states gives a before and after pair of one attachment, as the update row
// below needs.
Attachment attachment(qint64 id, AttachmentState state) {
  return Attachment(id, 10, 3, state, QStringLiteral("a.txt"), 5, QByteArray(),
                    AttachmentProperties(), 100, 200);
}

// The position in the list is the expected numeric code, so the order matters: the first name
// belongs to code 0 and the last to code 32. Inserting or moving an enum value shifts the names
// behind it and fails here; a new code needs its name at the matching place.
TEST(EngineEventTypeTest, NamesEveryCodeAndLogsOthers) {
  const QList<QString> names = {
      "UserCreatedEngineEvent",
      "UserUpdatedEngineEvent",
      "UserDeletedEngineEvent",
      "UserPictureCreatedEngineEvent",
      "UserPictureChangedEngineEvent",
      "UserPictureDeletedEngineEvent",
      "RoomCreatedEngineEvent",
      "RoomUpdatedEngineEvent",
      "RoomDeletedEngineEvent",
      "RoomPictureCreatedEngineEvent",
      "RoomPictureUpdatedEngineEvent",
      "RoomPictureDeletedEngineEvent",
      "ChatHistoryClearedEngineEvent",
      "UserToRoomRelationCreatedEngineEvent",
      "UserToRoomRelationUpdatedEngineEvent",
      "UserToRoomRelationDeletedEngineEvent",
      "TextMessagesCreatedEngineEvent",
      "TextMessagesUpdatedEngineEvent",
      "TextMessageDeletedEngineEvent",
      "AttachmentCreatedEngineEvent",
      "AttachmentUpdatedEngineEvent",
      "AttachmentDeletedEngineEvent",
      "AttachmentUploadTaskCreatedEngineEvent",
      "AttachmentUploadTaskUpdatedEngineEvent",
      "AttachmentUploadTaskDeletedEngineEvent",
      "AttachmentDownloadTaskCreatedEngineEvent",
      "AttachmentDownloadTaskUpdatedEngineEvent",
      "AttachmentDownloadTaskDeletedEngineEvent",
      "LocalDataItemCreatedEngineEvent",
      "LocalDataItemUpdatedEngineEvent",
      "LocalDataItemDeletedEngineEvent",
      "ServerPropertyChangedEngineEvent",
      "TextMessagesMarkedAsReadEngineEvent",
  };
  // Must exist before the first name lookup, since the check after the loop relies on it having
  // seen whatever the lookups logged.
  test_support::LogCapture capture;
  for (int code = 0; code < names.size(); ++code) {
    // The cast from a plain int lets the loop reach the codes by number; the trailing code is
    // printed on failure to tell which entry differs.
    EXPECT_EQ(EngineEventType(EngineEventType::Value(code)).name(), names.at(code)) << code;
  }
  // Known codes have to be resolved without logging, so a code that falls through to the fallback
  // is caught here as well.
  EXPECT_TRUE(capture.isEmpty());

  // The two values lie just outside the valid range of 0 to 32, one on each side. A 34th event
  // type would make 33 valid, and this list would have to move with it.
  for (const int code : {-1, 33}) {
    // Drops the message of the round before; otherwise the second round would find two texts where
    // exactly one is expected.
    capture.clear();
    // An unknown code is named by its own number, so 33 gives "33" and -1 gives "-1", rather than
    // an empty name.
    EXPECT_EQ(EngineEventType(EngineEventType::Value(code)).name(), QString::number(code));
    // Comparing the whole list demands exactly one critical message, with this code in it.
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected m_value: %1").arg(code)});
  }
}

// One row of the table: how to build an event, and the type and text it must report. The factory
// returns a base pointer, which lets unrelated event classes share one table and keeps the object
// whole; storing an EngineEvent by value would cut off the derived part and its toString().
struct TextCase {
  const char *label;
  std::function<std::unique_ptr<EngineEvent>()> make;
  EngineEventType::Value type;
  QString text;
};

// Covers 30 of the 33 type codes; UserPictureCreatedEngineEvent, RoomPictureCreatedEngineEvent and
// LocalDataItemUpdatedEngineEvent have no row. An expected text of a bare name and [] marks an
// event that prints no payload, such as UserCreatedEngineEvent, which does not override
// toString().
TEST(EngineEventTest, TypeAndTextForm) {
  const TextMessage a = message(7, "a");
  const TextMessage b = message(8, "b");
  // Both attachments have id 4, as do the two tasks below, so an event that pairs a task with an
  // attachment gets a matching pair.
  const Attachment initial = attachment(4, AttachmentState::Initial);
  const Attachment ready = attachment(4, AttachmentState::ReadyForDownloadFromServerToClient);
  const AttachmentUploadTask upload(4, QStringLiteral("/u"), AttachmentUploadTaskState::Active);
  const AttachmentDownloadTask download(4, QStringLiteral("/d"),
                                        AttachmentDownloadTaskState::Paused);
  const LocalDataItem item(9, LocalDataItemDataType::TextMessagesReadTimestamps, QByteArray());
  const User user(5, QStringLiteral("alice"), QString(), UserStatus::Active, false,
                  UserProperties(), 1, 2);
  const ServerProperty property(ServerPropertyType::ServerId, QByteArray("id"));

  // Rows that use the locals above capture them by reference, which holds because the factories
  // run inside this test, while those locals are alive. Where the payload is an object, the
  // expected text is put together from that object's own toString(), so a row checks how the event
  // labels and joins its parts and does not break when the format of a message or task changes.
  const TextCase cases[] = {
      {"user created", [] { return std::make_unique<UserCreatedEngineEvent>(5); },
       EngineEventType::UserCreatedEngineEvent, "UserCreatedEngineEvent[]"},
      {"user updated", [&] { return std::make_unique<UserUpdatedEngineEvent>(user, User()); },
       EngineEventType::UserUpdatedEngineEvent, "UserUpdatedEngineEvent[]"},
      {"user deleted",
       [] {
         // The two sets are printed differently: three attachment ids come out as the count 3, the
         // two users as {1,7}. Giving them different sizes shows which set landed in which field.
         return std::make_unique<UserDeletedEngineEvent>(5, ids({3, 4, 6}), ids({1, 7}));
       },
       EngineEventType::UserDeletedEngineEvent,
       "UserDeletedEngineEvent[m_userId=5, m_deletedAttachmentIds.size()=3, "
       "m_usersToNotify={1,7}]"},
      {"user picture changed", [] { return std::make_unique<UserPictureChangedEngineEvent>(5); },
       EngineEventType::UserPictureChangedEngineEvent, "UserPictureChangedEngineEvent[m_userId=5]"},
      {"user picture deleted", [] { return std::make_unique<UserPictureDeletedEngineEvent>(-1); },
       EngineEventType::UserPictureDeletedEngineEvent,
       "UserPictureDeletedEngineEvent[m_userId=-1]"},
      {"room created", [] { return std::make_unique<RoomCreatedEngineEvent>(3); },
       EngineEventType::RoomCreatedEngineEvent, "RoomCreatedEngineEvent[m_roomId=3]"},
      {"room updated", [] { return std::make_unique<RoomUpdatedEngineEvent>(3); },
       EngineEventType::RoomUpdatedEngineEvent, "RoomUpdatedEngineEvent[m_roomId=3]"},
      {"room deleted", [] { return std::make_unique<RoomDeletedEngineEvent>(3, ids({}), ids({})); },
       EngineEventType::RoomDeletedEngineEvent,
       "RoomDeletedEngineEvent[m_roomId=3, m_deletedAttachmentIds.size()=0, m_usersToNotify={}]"},
      {"room picture updated", [] { return std::make_unique<RoomPictureUpdatedEngineEvent>(3); },
       EngineEventType::RoomPictureUpdatedEngineEvent, "RoomPictureUpdatedEngineEvent[m_roomId=3]"},
      {"room picture deleted", [] { return std::make_unique<RoomPictureDeletedEngineEvent>(3); },
       EngineEventType::RoomPictureDeletedEngineEvent, "RoomPictureDeletedEngineEvent[m_roomId=3]"},
      {"chat history cleared",
       [] { return std::make_unique<ChatHistoryClearedEngineEvent>(3, ids({9}), ids({2})); },
       EngineEventType::ChatHistoryClearedEngineEvent,
       "ChatHistoryClearedEngineEvent[m_roomId=3, m_deletedAttachmentIds.size()=1, "
       "m_usersToNotify={2}]"},
      {"relation created",
       [] { return std::make_unique<UserToRoomRelationCreatedEngineEvent>(1, 3); },
       EngineEventType::UserToRoomRelationCreatedEngineEvent,
       "UserToRoomRelationCreatedEngineEvent[m_userId=1, m_roomId=3]"},
      {"relation updated",
       [] { return std::make_unique<UserToRoomRelationUpdatedEngineEvent>(1, 3); },
       EngineEventType::UserToRoomRelationUpdatedEngineEvent,
       "UserToRoomRelationUpdatedEngineEvent[m_userId=1, m_roomId=3]"},
      {"relation deleted",
       [] {
         // The leaving user 1 may itself be among the users to notify; the event prints the set as
         // given and does not filter it.
         return std::make_unique<UserToRoomRelationDeletedEngineEvent>(1, 3, ids({1, 2, 3}));
       },
       EngineEventType::UserToRoomRelationDeletedEngineEvent,
       "UserToRoomRelationDeletedEngineEvent[m_userId=1, m_roomId=3, m_usersToNotify={1,2,3}]"},
      {"messages created",
       [&] { return std::make_unique<TextMessagesCreatedEngineEvent>(TextMessageSet(a), true); },
       EngineEventType::TextMessagesCreatedEngineEvent,
       "TextMessagesCreatedEngineEvent[m_textMessages=" + TextMessageSet(a).toString() +
           ", m_isNewlyCreated=true]"},
      {"messages updated",
       [&] {
         // The new messages come first and the old ones second. Since a and b differ in id and
         // text, a swap inside the event would change the printed text.
         return std::make_unique<TextMessagesUpdatedEngineEvent>(TextMessageSet(b),
                                                                 TextMessageSet(a));
       },
       EngineEventType::TextMessagesUpdatedEngineEvent,
       "TextMessagesUpdatedEngineEvent[m_textMessages=" + TextMessageSet(b).toString() +
           ", m_oldTextMessages=" + TextMessageSet(a).toString() + "]"},
      {"message deleted", [&] { return std::make_unique<TextMessageDeletedEngineEvent>(a); },
       EngineEventType::TextMessageDeletedEngineEvent, "TextMessageDeletedEngineEvent[]"},
      {"attachment created",
       [&] { return std::make_unique<AttachmentCreatedEngineEvent>(initial, false); },
       EngineEventType::AttachmentCreatedEngineEvent, "AttachmentCreatedEngineEvent[]"},
      {"attachment updated",
       [&] { return std::make_unique<AttachmentUpdatedEngineEvent>(ready, initial); },
       EngineEventType::AttachmentUpdatedEngineEvent, "AttachmentUpdatedEngineEvent[]"},
      {"attachment deleted", [] { return std::make_unique<AttachmentDeletedEngineEvent>(4, 10); },
       EngineEventType::AttachmentDeletedEngineEvent, "AttachmentDeletedEngineEvent[]"},
      {"upload task created",
       [&] { return std::make_unique<AttachmentUploadTaskCreatedEngineEvent>(upload, initial); },
       EngineEventType::AttachmentUploadTaskCreatedEngineEvent,
       "AttachmentUploadTaskCreatedEngineEvent[m_attachmentUploadTask=" + upload.toString() +
           ", m_attachment=" + initial.toString() + "]"},
      {"upload task updated",
       [&] {
         // A default-constructed task stands for the old value, and the expected text asks another
         // such task how it prints, so no default values are spelled out here.
         return std::make_unique<AttachmentUploadTaskUpdatedEngineEvent>(upload,
                                                                         AttachmentUploadTask());
       },
       EngineEventType::AttachmentUploadTaskUpdatedEngineEvent,
       "AttachmentUploadTaskUpdatedEngineEvent[m_attachmentUploadTask=" + upload.toString() +
           ", m_oldAttachmentUploadTask=" + AttachmentUploadTask().toString() + "]"},
      {"upload task deleted",
       [&] { return std::make_unique<AttachmentUploadTaskDeletedEngineEvent>(upload); },
       EngineEventType::AttachmentUploadTaskDeletedEngineEvent,
       "AttachmentUploadTaskDeletedEngineEvent[m_deletedAttachmentUploadTask=" + upload.toString() +
           "]"},
      {"download task created",
       [&] { return std::make_unique<AttachmentDownloadTaskCreatedEngineEvent>(download, ready); },
       EngineEventType::AttachmentDownloadTaskCreatedEngineEvent,
       "AttachmentDownloadTaskCreatedEngineEvent[m_attachmentDownloadTask=" + download.toString() +
           ", m_attachment=" + ready.toString() + "]"},
      {"download task updated",
       [&] {
         return std::make_unique<AttachmentDownloadTaskUpdatedEngineEvent>(download, download);
       },
       EngineEventType::AttachmentDownloadTaskUpdatedEngineEvent,
       "AttachmentDownloadTaskUpdatedEngineEvent[m_attachmentDownloadTask=" + download.toString() +
           ", m_oldAttachmentDownloadTask=" + download.toString() + "]"},
      {"download task deleted",
       [&] { return std::make_unique<AttachmentDownloadTaskDeletedEngineEvent>(download); },
       EngineEventType::AttachmentDownloadTaskDeletedEngineEvent,
       "AttachmentDownloadTaskDeletedEngineEvent[m_deletedAttachmentDownloadTask=" +
           download.toString() + "]"},
      {"local data item created",
       [&] { return std::make_unique<LocalDataItemCreatedEngineEvent>(item); },
       EngineEventType::LocalDataItemCreatedEngineEvent,
       "LocalDataItemCreatedEngineEvent[m_localDataItem=" + item.toString() + "]"},
      {"local data item deleted",
       [&] { return std::make_unique<LocalDataItemDeletedEngineEvent>(item); },
       EngineEventType::LocalDataItemDeletedEngineEvent,
       "LocalDataItemDeletedEngineEvent[m_localDataItem=" + item.toString() + "]"},
      {"server property changed",
       [&] {
         // The new property goes first and a default-constructed one takes the place of the old
         // value, as in the upload task row.
         return std::make_unique<ServerPropertyChangedEngineEvent>(property, ServerProperty());
       },
       EngineEventType::ServerPropertyChangedEngineEvent,
       "ServerPropertyChangedEngineEvent[m_serverProperty=" + property.toString() +
           ", m_oldServerProperty=" + ServerProperty().toString() + "]"},
      {"marked as read", [] { return std::make_unique<TextMessagesMarkedAsReadEngineEvent>(2); },
       EngineEventType::TextMessagesMarkedAsReadEngineEvent,
       "TextMessagesMarkedAsReadEngineEvent[]"},
  };
  for (const TextCase &row : cases) {
    // All rows fail at the same two checks below, so the label is added to the failure message to
    // tell which row it was.
    SCOPED_TRACE(row.label);
    // Each event is built only when its row is reached and is destroyed before the next one.
    const std::unique_ptr<EngineEvent> event = row.make();
    // The row holds the bare enum value, which is wrapped so that both sides have the same class.
    EXPECT_EQ(event->type(), EngineEventType(row.type));
    // The call goes through the base pointer, so it also proves that a derived toString() really
    // overrides the base one.
    EXPECT_EQ(event->toString(), row.text);
  }
}

// Reads the payload back through the getters, which the text check cannot do for events that print
// only a count or nothing at all.
TEST(EngineEventTest, KeepsPayloadUnchanged) {
  // Given out of order and with 7 twice on purpose: the sets come back as 3, 4 and 1, 7, sorted
  // and without the duplicate. That order comes from the set, not from the event.
  const UserDeletedEngineEvent deleted(5, ids({4, 3}), ids({7, 1, 7}));
  EXPECT_EQ(deleted.userId(), 5);
  EXPECT_EQ(deleted.deletedAttachmentIds().list(), (QList<qint64>{3, 4}));
  EXPECT_EQ(deleted.usersToNotify().list(), (QList<qint64>{1, 7}));

  const TextMessage a = message(7, "a");
  // Both sets are temporaries that are gone after this statement, so the checks below work only
  // because the event stores copies. The messages share id 7 and differ in text, which tells the
  // new set from the old.
  const TextMessagesUpdatedEngineEvent updated(TextMessageSet(message(7, "b")), TextMessageSet(a));
  EXPECT_EQ(updated.textMessages().at(0).text(), "b");
  EXPECT_EQ(updated.oldTextMessages().at(0), a);

  // The arguments are two plain integers, so distinct values are needed to show that the
  // attachment id comes first and the message id second.
  const AttachmentDeletedEngineEvent attachmentDeleted(4, 10);
  EXPECT_EQ(attachmentDeleted.attachmentId(), 4);
  EXPECT_EQ(attachmentDeleted.textMessageId(), 10);
}

// Pins down what is lost when an event is copied as an EngineEvent. A receiver that needs the
// payload must be handed the original object, by reference; after such a copy there is no derived
// object left to cast to.
TEST(EngineEventTest, CopyKeepsTypeOnly) {
  const UserDeletedEngineEvent original(5, ids({1}), ids({1, 7}));
  // Copies just the base part of the event, so the user id and both sets stay behind.
  const EngineEvent copy(original);
  EXPECT_EQ(copy.type(), EngineEventType(EngineEventType::UserDeletedEngineEvent));
  // The copy runs the base toString(), which prints the type name with empty brackets, although
  // the original would list its fields.
  EXPECT_EQ(copy.toString(), "UserDeletedEngineEvent[]");

  // What a queued connection or a signal spy keeps.
  const QVariant variant(QMetaType::fromType<EngineEvent>(), &original);
  // The variant was told to hold an EngineEvent, so this cast is to the type it really stores;
  // casting to UserDeletedEngineEvent here would be undefined behaviour.
  const auto *stored = static_cast<const EngineEvent *>(variant.constData());
  EXPECT_EQ(stored->type(), original.type());
  EXPECT_EQ(stored->toString(), "UserDeletedEngineEvent[]");
}

}  // namespace
