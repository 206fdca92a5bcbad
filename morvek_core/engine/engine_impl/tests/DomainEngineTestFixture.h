/*
 * Extends the shared engine fixture for tests about users, rooms, pictures and transfer tasks.
 * SetUp hooks into the base fixture's m_onEvent, so each event is recorded twice: in m_events by
 * the base and in m_domainEvents with the wording defined here. The helpers seed rows through the
 * data-access objects, and count runs a free query where the base's countRows takes a table name.
 */
#pragma once

#include <QStringList>

#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDao.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "EngineTestFixture.h"
#include "RoomCreatedEngineEvent.h"
#include "UserPictureDao.h"

namespace engine_impl_test {

// Short lines for the events of users, rooms, pictures and transfer tasks; every other event
// as the shared fixture describes it.
inline QString describeDomainEvent(const EngineEvent &event) {
  // The case label fixes the event's concrete type, which is what makes the unchecked static_cast
  // in each branch valid. A new case must cast to the class that matches its label.
  switch (event.type().value()) {
    case EngineEventType::AttachmentUploadTaskCreatedEngineEvent:
      return QStringLiteral("UploadTaskCreated %1")
          .arg(static_cast<const AttachmentUploadTaskCreatedEngineEvent &>(event)
                   .attachmentUploadTask()
                   .attachmentId());
    case EngineEventType::AttachmentUploadTaskDeletedEngineEvent:
      return QStringLiteral("UploadTaskDeleted %1")
          .arg(static_cast<const AttachmentUploadTaskDeletedEngineEvent &>(event)
                   .deletedAttachmentUploadTask()
                   .attachmentId());
    case EngineEventType::AttachmentDownloadTaskCreatedEngineEvent:
      return QStringLiteral("DownloadTaskCreated %1")
          .arg(static_cast<const AttachmentDownloadTaskCreatedEngineEvent &>(event)
                   .attachmentDownloadTask()
                   .attachmentId());
    case EngineEventType::AttachmentDownloadTaskDeletedEngineEvent:
      return QStringLiteral("DownloadTaskDeleted %1")
          .arg(static_cast<const AttachmentDownloadTaskDeletedEngineEvent &>(event)
                   .deletedAttachmentDownloadTask()
                   .attachmentId());
    case EngineEventType::RoomCreatedEngineEvent:
      return QStringLiteral("RoomCreated %1")
          .arg(static_cast<const RoomCreatedEngineEvent &>(event).roomId());
    // Types without a line of their own fall through to the shared description, so a test can mix
    // both kinds in one list.
    default:
      return describe(event);
  }
}

// The engine fixture with the rows the user and room cascades reach: named users, rooms of
// either type, pictures and transfer tasks, all written through the cache's data-access
// objects so they raise nothing.
class DomainEngineTest : public EngineTest {
 protected:
  // A test that assigns m_onEvent itself replaces this handler and gets no more lines in
  // m_domainEvents, while m_events keeps filling. The base SetUp has to run first because it
  // creates the engine and storage.
  void SetUp() override {
    EngineTest::SetUp();
    m_onEvent = [this](const EngineEvent &event) {
      m_domainEvents.append(describeDomainEvent(event));
    };
  }

  // Hides the base version, so calls in derived tests land here. A null name becomes one made from
  // the id, such as user1 for id 1, while an empty but non-null name is stored as given. The email
  // property is likewise set just when the argument is not null.
  void addUser(qint64 userId, const QString &userName = QString(), bool isAdmin = false,
               const QString &emailAddress = QString()) {
    UserProperties properties;
    if (!emailAddress.isNull()) {
      properties.setEmailAddress(emailAddress);
    }
    m_storage->userDao()->insertOrReplaceUser(
        User(userId, userName.isNull() ? QStringLiteral("user%1").arg(userId) : userName,
             QString(), UserStatus::Active, isAdmin, properties, 1000, 1000));
  }

  // Also hides the base helper, adding a choice of type; the default gives the same public room.
  void addRoom(qint64 roomId, RoomType roomType = RoomType::Public) {
    m_storage->roomDao()->insertOrReplaceRoom(
        Room(roomId, roomType, QStringLiteral("room"), RoomProperties(), 1000, 1000));
  }

  void addUploadTask(qint64 attachmentId) {
    m_storage->attachmentUploadTaskDao()->insertOrReplaceAttachmentUploadTask(
        AttachmentUploadTask(attachmentId, QStringLiteral("/up"),
                             AttachmentUploadTaskState::Active));
  }

  // The attachment must be stored first, as a foreign key ties the task to it. The default path is
  // not backed by a file, so tests about file contents pass their own.
  void addDownloadTask(qint64 attachmentId, const QString &filePathName = QStringLiteral("/down"),
                       AttachmentDownloadTaskState state = AttachmentDownloadTaskState::Active) {
    m_storage->attachmentDownloadTaskDao()->insertOrReplaceAttachmentDownloadTask(
        AttachmentDownloadTask(attachmentId, filePathName, state));
  }

  // The one number the query gives, read on the storage's own connection.
  qint64 count(const QString &sql) {
    SQLiteStatementWrapper statement(sql, m_sqliteStorage->sqliteDatabase());
    // -1 means that the query gave no row, which keeps it apart from a real count of 0.
    return statement.nextRow() ? statement.readInt64() : -1;
  }

  // Filled in order of emission; tests clear it to drop the events of their setup calls.
  QStringList m_domainEvents;
};

}  // namespace engine_impl_test
