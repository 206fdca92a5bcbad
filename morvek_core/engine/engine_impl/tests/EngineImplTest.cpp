/*
 * Tests the engine as a whole instead of one sub-engine: which objects it owns, how sub-engine
 * events reach its own engineEvent signal, and whether stored data survives a cleared cache. Data
 * is partly seeded through the fixture and partly created through the sub-engines, because just
 * the latter raise events.
 */
#include <QMetaMethod>
#include <QVariant>

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "EngineTestFixture.h"
#include "LocalDataItemEngine.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshotEngine.h"
#include "UserToRoomRelationEngine.h"

namespace engine_impl_test {
namespace {

using EngineImplTest = EngineTest;

TEST_F(EngineImplTest, HandsOutOneSubEngineOfEachKindAsItsChildren) {
  Engine *engine = m_engine.get();
  // The order matters: this list is compared with children(), which keeps the order in which
  // children were added. A new sub-engine belongs at the place where the engine creates it.
  const QList<QObject *> subEngines = {
      engine->userEngine(),
      engine->userPictureEngine(),
      engine->roomEngine(),
      engine->roomPictureEngine(),
      engine->userToRoomRelationEngine(),
      engine->textMessageEngine(),
      engine->attachmentEngine(),
      engine->attachmentUploadTaskEngine(),
      engine->attachmentDownloadTaskEngine(),
      engine->localDataItemEngine(),
      engine->serverPropertyEngine(),
      engine->userSessionSnapshotEngine(),
  };
  // The storage cache became the first child, then the sub-engines in creation order.
  QList<QObject *> expectedChildren = {m_storage};
  // Equality of the whole list also rules out further children.
  expectedChildren.append(subEngines);
  EXPECT_EQ(engine->children(), expectedChildren);
  // Asking again must return the same object; index 5 is the text message engine, counted from 0.
  EXPECT_EQ(engine->userEngine(), subEngines.at(0));
  EXPECT_EQ(engine->textMessageEngine(), subEngines.at(5));
  EXPECT_EQ(engine->databaseFilePathName(), m_databaseFilePathName);
}

TEST_F(EngineImplTest, EverySubEngineEventArrivesOnceOnTheEngine) {
  addUser(1);
  addRoom(10);
  // What a signal spy or a queued connection keeps: a copy, which carries the type only.
  const QMetaType argumentType = QMetaMethod::fromSignal(&Engine::engineEvent).parameterMetaType(0);
  // Without a valid type the variants below could not copy the event.
  ASSERT_TRUE(argumentType.isValid());
  QList<QVariant> copies;
  QObject::connect(m_engine.get(), &Engine::engineEvent, [&](const EngineEvent &event) {
    // The variant copy-constructs a plain EngineEvent from the reference, which cuts off the
    // fields of the derived class.
    copies.append(QVariant(argumentType, &event));
  });
  m_engine->userToRoomRelationEngine()->createUserToRoomRelation(
      UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
  // The engine assigns the message id, and the attachment is then created on it.
  const qint64 textMessageId = m_engine->textMessageEngine()->createTextMessage(
      1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain, "hi", TextMessageProperties());
  m_engine->attachmentEngine()->createAttachment(textMessageId, "a.txt", 3);

  ASSERT_EQ(copies.size(), 3);
  const EngineEventType::Value expected[] = {
      EngineEventType::UserToRoomRelationCreatedEngineEvent,
      EngineEventType::TextMessagesCreatedEngineEvent,
      EngineEventType::AttachmentCreatedEngineEvent,
  };
  for (int i = 0; i < copies.size(); ++i) {
    const auto *event = static_cast<const EngineEvent *>(copies.at(i).constData());
    EXPECT_EQ(event->type(), EngineEventType(expected[i])) << i;
    // The text of a copy is the type name with empty brackets, as no payload is left to print.
    EXPECT_EQ(event->toString(), EngineEventType(expected[i]).name() + "[]");
  }
  // The fixture's own connection saw three events too, so none was forwarded twice.
  EXPECT_EQ(m_events.size(), 3);
}

TEST_F(EngineImplTest, ClearingTheStorageCacheKeepsTheStoredData) {
  addUser(1);
  addRoom(10);
  UserToRoomRelationProperties properties;
  // A property that is not at its default shows that the relation's contents come back, and not
  // merely its row.
  properties.setIsPinned(true);
  m_engine->userToRoomRelationEngine()->createUserToRoomRelation(
      UserToRoomRelation(1, 10, properties));
  addMessage(messageOf(5, 1, 10));
  // Read before clearing, to have the expected value and to take the lookup through the cache
  // once.
  const TextMessage before = m_engine->textMessageEngine()->textMessageByTextMessageId(5);

  m_engine->clearStorageCache();

  EXPECT_EQ(m_engine->textMessageEngine()->textMessageByTextMessageId(5), before);
  EXPECT_EQ(m_engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(1, 10),
            UserToRoomRelation(1, 10, properties));
  // The lookup by name has to work after clearing as well; the fixture named user 1 user1.
  EXPECT_EQ(m_engine->userEngine()->userByUserName("user1").userId(), 1);
}

}  // namespace
}  // namespace engine_impl_test
