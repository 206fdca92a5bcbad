#pragma once

#include <QList>
#include <QtGlobal>

#include "Attachment.h"

// Attachments in ascending id order, one per id.
class AttachmentSet {
 public:
  AttachmentSet() = default;
  // Of several attachments with one id the first in the list is kept.
  explicit AttachmentSet(const QList<Attachment> &attachments);

  // An attachment whose id is present replaces the stored one.
  void insert(const Attachment &attachment);
  // Inserts each attachment of the other set in order.
  void insert(const AttachmentSet &attachments);
  QList<qint64> attachmentIds() const;

  const QList<Attachment> &attachments() const { return m_attachments; }
  qsizetype size() const { return m_attachments.size(); }
  bool isEmpty() const { return m_attachments.isEmpty(); }
  const Attachment &at(qsizetype index) const { return m_attachments.at(index); }
  QList<Attachment>::const_iterator begin() const { return m_attachments.cbegin(); }
  QList<Attachment>::const_iterator end() const { return m_attachments.cend(); }

  bool operator==(const AttachmentSet &other) const = default;

 private:
  QList<Attachment> m_attachments;
};
