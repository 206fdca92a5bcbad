/*
 * Implements a download task as a pointer to a reference-counted block holding an attachment id, a
 * local path and a state. The three-argument constructor fills a new block, while default
 * construction points at one static null block. There are no setters, so a task changes by being
 * assigned another one, and copies can go on sharing a block.
 */
#include "AttachmentDownloadTask.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class AttachmentDownloadTaskData : public QSharedData {
 public:
  // Tells a default-constructed task from one built with id 0, an empty path and Active, which
  // holds the same values otherwise.
  bool m_isNull = true;
  qint64 m_attachmentId = 0;
  QString m_filePathName;
  AttachmentDownloadTaskState m_state{AttachmentDownloadTaskState::Active};
};

namespace {

const QSharedDataPointer<AttachmentDownloadTaskData> &nullAttachmentDownloadTaskData() {
  // Built on the first call, with initialization that is thread-safe by the language. This
  // pointer's own reference keeps the block alive when the last null task is gone.
  static const QSharedDataPointer<AttachmentDownloadTaskData> data(new AttachmentDownloadTaskData);
  return data;
}

}  // namespace

AttachmentDownloadTask::AttachmentDownloadTask() : d(nullAttachmentDownloadTaskData()) {}

AttachmentDownloadTask::AttachmentDownloadTask(qint64 attachmentId, const QString &filePathName,
                                               AttachmentDownloadTaskState state)
    : d(new AttachmentDownloadTaskData) {
  // The block has a single owner here, so writing through d does not copy it.
  d->m_isNull = false;
  d->m_attachmentId = attachmentId;
  d->m_filePathName = filePathName;
  d->m_state = state;
}

// The copy, move and destructor definitions need the complete data class, so they stand below it
// and not in the header.
AttachmentDownloadTask::AttachmentDownloadTask(const AttachmentDownloadTask &other) = default;
AttachmentDownloadTask::AttachmentDownloadTask(AttachmentDownloadTask &&other) noexcept = default;
AttachmentDownloadTask &AttachmentDownloadTask::operator=(const AttachmentDownloadTask &other) =
    default;
AttachmentDownloadTask &AttachmentDownloadTask::operator=(AttachmentDownloadTask &&other) noexcept =
    default;
AttachmentDownloadTask::~AttachmentDownloadTask() = default;

bool AttachmentDownloadTask::isNull() const { return d->m_isNull; }
qint64 AttachmentDownloadTask::attachmentId() const { return d->m_attachmentId; }
const QString &AttachmentDownloadTask::filePathName() const { return d->m_filePathName; }
AttachmentDownloadTaskState AttachmentDownloadTask::state() const { return d->m_state; }

bool AttachmentDownloadTask::operator==(const AttachmentDownloadTask &other) const {
  // Comparing the pointers first settles the case of copies that share a block.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_attachmentId == other.d->m_attachmentId &&
          d->m_filePathName == other.d->m_filePathName && d->m_state == other.d->m_state);
}

QString AttachmentDownloadTask::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("AttachmentDownloadTask::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_attachmentId"), QString::number(d->m_attachmentId));
  builder.add(QStringLiteral("m_filePathName"), d->m_filePathName);
  builder.add(QStringLiteral("m_state.name()"), d->m_state.name());
  return builder.toString();
}
