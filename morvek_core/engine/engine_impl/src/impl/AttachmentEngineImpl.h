/*
 * Declares the attachment engine that sits between callers and the attachment table: writes go
 * through the DAO and are reported by one signal, and lookups return their results by value. The
 * storage cache and the engine are held as plain pointers that the destructor doesn't delete, so
 * both must outlive the last call made here.
 */
#pragma once

#include <QObject>

#include "AttachmentEngine.h"
#include "EngineEvent.h"

class AttachmentDao;
class StorageCache;

namespace engine_impl {

class EngineImpl;

class AttachmentEngineImpl : public AttachmentEngine {
  Q_OBJECT

 public:
  AttachmentEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~AttachmentEngineImpl() override;

  void createAttachment(const Attachment &attachment, bool isNewlyCreated) override;
  Attachment createAttachment(qint64 textMessageId, const QString &fileName,
                              qint64 fileSize) override;
  void updateAttachment(const Attachment &attachment) override;
  // Also sets the modification time to now, unless the state is already the given one.
  void updateAttachmentState(qint64 attachmentId, AttachmentState state) override;
  void createOrUpdateAttachments(const AttachmentSet &attachments) override;
  void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
  void deleteAttachmentsByRoomIdAndRange(qint64 roomId, const EntityIdRange &range) override;
  // Keeps the attachment's id, state and tasks, unlike an updateAttachment call that changes the
  // message.
  void moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId) override;

  Attachment attachmentByAttachmentId(qint64 attachmentId) override;
  AttachmentSet attachmentsByTextMessageId(qint64 textMessageId) override;
  AttachmentSet attachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
  EntityPageList attachmentPageListByRoomId(qint64 roomId, int pageSize) override;
  QByteArray attachmentSummaryChecksumByRoomId(qint64 roomId, int attachmentsPerPage) override;
  EntityIdToLastModifiedMap attachmentIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override;
  EntityIdToLastModifiedMap attachmentIdToLastModifiedByRoomId(qint64 roomId) override;
  qint64 attachmentCount() override;
  FlatSet<qint64> attachmentIdsByAttachmentState(AttachmentState state) override;

 signals:
  // Emitted after the write. The event is a local variable of the emitting method, so a directly
  // connected slot must not keep its address.
  void engineEvent(const EngineEvent &event);

 private:
  AttachmentDao *dao();
  // The attachment's text message is stored and lies in the attachment's room; logs otherwise.
  bool fitsItsTextMessage(const Attachment &attachment);

  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl
