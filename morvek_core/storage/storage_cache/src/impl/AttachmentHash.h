#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "Attachment.h"
#include "AttachmentSet.h"
#include "impl/LruCache.h"

class AttachmentDao;

namespace storage_cache_impl {

// The most recently read attachments by id, and the attachment ids of each text message that
// was asked for.
class AttachmentHash {
 public:
  // `dao` is the SQLite DAO that misses read.
  explicit AttachmentHash(AttachmentDao *dao);

  // The null attachment when there is no row; that answer is not kept.
  Attachment attachment(qint64 attachmentId);
  // In ascending id order, each once; ids without a row are left out.
  AttachmentSet attachments(const QList<qint64> &attachmentIds);
  AttachmentSet attachmentsByTextMessageId(qint64 textMessageId);

  // Forgets the attachment and its text message's id list.
  void drop(const Attachment &attachment);
  void clear();
  QString toString() const;

  qint64 size() const { return m_hash.size(); }

 private:
  AttachmentDao *m_dao;
  LruCache<Attachment> m_hash;
  QHash<qint64, QList<qint64>> m_textMessageIdToAttachmentIdsMap;
};

}  // namespace storage_cache_impl
