/*
 * Remembers attachments in an LRU cache and, apart from them, which ids belong to a text message.
 * Keeping ids instead of attachments in the second map means each attachment has one place to be
 * dropped from. What is not held is read from the DAO and kept for the next call.
 */
#include "impl/AttachmentHash.h"


#include "AttachmentDao.h"
#include "ToStringBuilder.h"

namespace storage_cache_impl {

AttachmentHash::AttachmentHash(AttachmentDao *dao) : m_dao(dao) {}

Attachment AttachmentHash::attachment(qint64 attachmentId) {
  return m_hash.get(attachmentId,
                    [this](qint64 id) { return m_dao->selectAttachmentByAttachmentId(id); });
}

AttachmentSet AttachmentHash::attachments(const QList<qint64> &attachmentIds) {
  // The second function loads the ids that are not held in one call; the third gives the id of a
  // loaded attachment.
  return AttachmentSet(m_hash.getMany(
      attachmentIds,
      [this](const QList<qint64> &ids) { return m_dao->selectAttachmentsByAttachmentIds(ids); },
      [](const Attachment &one) { return one.attachmentId(); }));
}

AttachmentSet AttachmentHash::attachmentsByTextMessageId(qint64 textMessageId) {
  const auto held = m_textMessageIdToAttachmentIdsMap.constFind(textMessageId);
  if (held != m_textMessageIdToAttachmentIdsMap.cend()) {
    // Attachments that have left the LRU cache are read again by id. The call does not change the
    // id map, so the iterator stays valid.
    return attachments(held.value());
  }
  const AttachmentSet loaded = m_dao->selectAttachmentsByTextMessageId(textMessageId);
  // An empty result is kept too, so a text message without attachments is not looked up by message
  // id again.
  m_textMessageIdToAttachmentIdsMap.insert(textMessageId, loaded.attachmentIds());
  for (const Attachment &one : loaded) {
    m_hash.insert(one.attachmentId(), one);
  }
  return loaded;
}

void AttachmentHash::drop(const Attachment &attachment) {
  m_hash.remove(attachment.attachmentId());
  // The list goes even though its other attachments are unchanged, since it may name a deleted id
  // or lack a new one.
  m_textMessageIdToAttachmentIdsMap.remove(attachment.textMessageId());
}

void AttachmentHash::clear() {
  m_hash.clear();
  m_textMessageIdToAttachmentIdsMap.clear();
}

QString AttachmentHash::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentHash"));
  builder.add(QStringLiteral("m_hash.size()"), QString::number(m_hash.size()));
  builder.add(QStringLiteral("m_textMessageIdToAttachmentIdsMap.size()"),
              QString::number(m_textMessageIdToAttachmentIdsMap.size()));
  return builder.toString();
}

}  // namespace storage_cache_impl
