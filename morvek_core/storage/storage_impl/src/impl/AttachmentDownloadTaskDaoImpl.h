/*
 * Declares the AttachmentDownloadTaskDao implementation, which works on one table through a
 * borrowed DaoContext.
 */
#pragma once

#include "AttachmentDownloadTaskDao.h"

namespace storage_impl {

class DaoContext;

class AttachmentDownloadTaskDaoImpl : public AttachmentDownloadTaskDao {
 public:
  // Creates the table when missing.
  explicit AttachmentDownloadTaskDaoImpl(DaoContext *daoContext);

  void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
  void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
  AttachmentDownloadTask selectAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
  QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

 private:
  // Borrowed, not deleted here; it is used by each method, so it must stay alive as long as this
  // object.
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
