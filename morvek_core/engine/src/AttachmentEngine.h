#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "Attachment.h"
#include "AttachmentSet.h"
#include "AttachmentState.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "FlatSet.h"

// The sub-engine of attachment records, reached through Engine::attachmentEngine. An attachment
// belongs to one text message and always lives in that message's room. The files on disk
// follow the events.
class AttachmentEngine : public QObject {
 public:
  explicit AttachmentEngine(QObject *parent = nullptr);
  ~AttachmentEngine() override;

  // Stores the attachment as given; the event carries isNewlyCreated.
  virtual void createAttachment(const Attachment &attachment, bool isNewlyCreated) = 0;
  // A new attachment of the message in state Initial; the null attachment when refused.
  virtual Attachment createAttachment(qint64 textMessageId, const QString &fileName,
                                      qint64 fileSize) = 0;
  // A change of text message or room deletes and re-creates the record.
  virtual void updateAttachment(const Attachment &attachment) = 0;
  // Any state may follow any other; the current state again changes nothing.
  virtual void updateAttachmentState(qint64 attachmentId, AttachmentState state) = 0;
  virtual void createOrUpdateAttachments(const AttachmentSet &attachments) = 0;
  // With its upload and download tasks, which raise no events of their own.
  virtual void deleteAttachmentByAttachmentId(qint64 attachmentId) = 0;
  virtual void deleteAttachmentsByRoomIdAndRange(qint64 roomId, const EntityIdRange &range) = 0;
  // The attachment follows the message into its room.
  virtual void moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId) = 0;

  virtual Attachment attachmentByAttachmentId(qint64 attachmentId) = 0;
  virtual AttachmentSet attachmentsByTextMessageId(qint64 textMessageId) = 0;
  virtual AttachmentSet attachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) = 0;
  virtual EntityPageList attachmentPageListByRoomId(qint64 roomId, int pageSize) = 0;
  virtual QByteArray attachmentSummaryChecksumByRoomId(qint64 roomId, int attachmentsPerPage) = 0;
  virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) = 0;
  virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedByRoomId(qint64 roomId) = 0;
  virtual qint64 attachmentCount() = 0;
  // Reads the whole table: for the start of the server, not for requests.
  virtual FlatSet<qint64> attachmentIdsByAttachmentState(AttachmentState state) = 0;
};
