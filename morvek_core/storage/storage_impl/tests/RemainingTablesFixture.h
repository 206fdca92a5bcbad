/*
 * Gives the DAO tests short accessors to the tables beyond plain users and rooms, and a builder
 * for attachments with predictable contents. The accessors ask m_storage on each call and keep no
 * pointer of their own.
 */
#pragma once

#include <gtest/gtest.h>

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUploadTaskDao.h"
#include "LocalDataItemDao.h"
#include "RoomDao.h"
#include "ServerPropertyDao.h"
#include "StorageTestUtil.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserSessionSnapshotDao.h"

namespace storage_impl_test {

// A fresh storage per test, with short ways to the DAOs of the attachment, task, local data
// item, server property and session snapshot tables.
class RemainingTablesTest : public StorageTest {
 protected:
  UserDao *userDao() { return m_storage->userDao(); }
  RoomDao *roomDao() { return m_storage->roomDao(); }
  TextMessageDao *textMessageDao() { return m_storage->textMessageDao(); }
  AttachmentDao *attachmentDao() { return m_storage->attachmentDao(); }
  AttachmentUploadTaskDao *uploadTaskDao() { return m_storage->attachmentUploadTaskDao(); }
  AttachmentDownloadTaskDao *downloadTaskDao() { return m_storage->attachmentDownloadTaskDao(); }
  LocalDataItemDao *localDataItemDao() { return m_storage->localDataItemDao(); }
  ServerPropertyDao *serverPropertyDao() { return m_storage->serverPropertyDao(); }
  UserSessionSnapshotDao *sessionDao() { return m_storage->userSessionSnapshotDao(); }
};

// Derives the values from the id, so that rows stay distinguishable: attachment 1 gets "file
// 1.txt" and 101. The bytes 00ff10 begin with a zero byte, which would be lost if they were
// handled as a C string. The message and room ids are taken as given; the builder itself stores
// nothing.
inline Attachment attachmentOf(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                               qint64 lastModifiedUtcMillis = 2000) {
  return Attachment(attachmentId, textMessageId, roomId,
                    AttachmentState::UploadFromClientToServerInProgress,
                    QStringLiteral("file %1.txt").arg(attachmentId), 100 + attachmentId,
                    QByteArray::fromHex("00ff10"), AttachmentProperties(true), 1000,
                    lastModifiedUtcMillis);
}

}  // namespace storage_impl_test
