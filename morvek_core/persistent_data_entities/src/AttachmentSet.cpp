/*
 * Keeps a list sorted by attachment id by passing it, with an id getter, to the shared
 * sorted_by_id helpers, which need that order kept between calls.
 */
#include "AttachmentSet.h"

#include "impl/SortedById.h"

namespace {
qint64 idOf(const Attachment &attachment) { return attachment.attachmentId(); }
}  // namespace

// The member is a copy, so sorting leaves the caller's list alone. Ids 3, 1, 3 become 1, 3 with
// the first 3 kept.
AttachmentSet::AttachmentSet(const QList<Attachment> &attachments) : m_attachments(attachments) {
  sorted_by_id::sortAndKeepFirstOfEachId(m_attachments, idOf);
}

void AttachmentSet::insert(const Attachment &attachment) {
  sorted_by_id::insert(m_attachments, attachment, idOf);
}

void AttachmentSet::insert(const AttachmentSet &attachments) {
  // A copy keeps inserting a set into itself well defined.
  const QList<Attachment> others = attachments.m_attachments;
  // For an id in both sets the incoming attachment wins, unlike the keep-first rule of the list
  // constructor.
  for (const Attachment &attachment : others) {
    insert(attachment);
  }
}

QList<qint64> AttachmentSet::attachmentIds() const {
  return sorted_by_id::distinctIds(m_attachments, idOf);
}
