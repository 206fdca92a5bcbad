/*
 * Declares the AttachmentUploadTaskDao implementation, which reaches its single table through a
 * DaoContext it does not own.
 */
#pragma once

#include "AttachmentUploadTaskDao.h"

namespace storage_impl {

class DaoContext;

class AttachmentUploadTaskDaoImpl : public AttachmentUploadTaskDao {
 public:
  // Creates the table when missing.
  explicit AttachmentUploadTaskDaoImpl(DaoContext *daoContext);

  void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) override;
  void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
  AttachmentUploadTask selectAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
  QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

 private:
  // Set once in the constructor and dereferenced there at once, so it must not be null.
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
