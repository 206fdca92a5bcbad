/*
 * Declares the AttachmentDao implementation that is handed a DaoContext at construction and keeps
 * the pointer for its later calls. Rows can be addressed by attachment, room, text message or
 * user, and the selects return single records, sets, or maps from id to last-modified time.
 */
#pragma once

#include "AttachmentDao.h"

namespace storage_impl {

class DaoContext;

class AttachmentDaoImpl : public AttachmentDao {
 public:
  // Creates the table and its indexes when missing.
  explicit AttachmentDaoImpl(DaoContext *daoContext);

  qint64 nextAttachmentId() override;
  void insertAttachment(const Attachment &attachment) override;
  void updateAttachment(const Attachment &attachment) override;
  void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
  void deleteAttachmentsByRoomId(qint64 roomId) override;
  Attachment selectAttachmentByAttachmentId(qint64 attachmentId) override;
  AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override;
  AttachmentSet selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) override;
  EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override;
  EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomId(qint64 roomId) override;
  FlatSet<qint64> selectAttachmentIdsByUserId(qint64 userId) override;
  FlatSet<qint64> selectAttachmentIdsByAttachmentState(AttachmentState state) override;
  void deleteAttachmentsByTextMessageId(qint64 textMessageId) override;
  void deleteAttachmentsByUserId(qint64 userId) override;
  QByteArray selectAttachmentSummaryChecksumByRoomId(qint64 roomId,
                                                     int attachmentsPerPage) override;
  qint64 countAttachments() override;

 private:
  // Takes the SQL text apart from its one 64-bit value, so the text can stay fixed from call to
  // call, as DaoContext::statement() needs.
  void deleteByInt64(const QString &sqlText, qint64 value);

  // Not owned: no destructor declared here releases it, so the context must outlive this object.
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
