#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "Attachment.h"
#include "AttachmentSet.h"
#include "AttachmentState.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "FlatSet.h"

// The table ATTACHMENT: what is known of each file attached to a text message. A missing row is
// no error: the null attachment, an empty set or map, a count of 0.
class AttachmentDao {
 public:
  virtual ~AttachmentDao() = default;

  virtual qint64 nextAttachmentId() = 0;
  // A plain insert: an id that exists already raises.
  virtual void insertAttachment(const Attachment &attachment) = 0;
  // An id without a row changes nothing.
  virtual void updateAttachment(const Attachment &attachment) = 0;
  virtual void deleteAttachmentByAttachmentId(qint64 attachmentId) = 0;
  virtual void deleteAttachmentsByRoomId(qint64 roomId) = 0;
  virtual Attachment selectAttachmentByAttachmentId(qint64 attachmentId) = 0;
  virtual AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) = 0;
  virtual AttachmentSet selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) = 0;
  // Both bounds included; the range's null flag is not looked at.
  virtual EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) = 0;
  virtual EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomId(qint64 roomId) = 0;
  // The attachments of every text message the user wrote.
  virtual FlatSet<qint64> selectAttachmentIdsByUserId(qint64 userId) = 0;
  // A scan of the whole table: for the start of the server, not for requests.
  virtual FlatSet<qint64> selectAttachmentIdsByAttachmentState(AttachmentState state) = 0;
  virtual void deleteAttachmentsByTextMessageId(qint64 textMessageId) = 0;
  virtual void deleteAttachmentsByUserId(qint64 userId) = 0;
  // The checksum of the room's pages of attachmentsPerPage entries.
  virtual QByteArray selectAttachmentSummaryChecksumByRoomId(qint64 roomId,
                                                             int attachmentsPerPage) = 0;
  virtual qint64 countAttachments() = 0;
};
