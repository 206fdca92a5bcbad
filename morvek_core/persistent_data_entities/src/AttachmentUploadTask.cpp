/*
 * Implements an upload task as a handle to a reference-counted block with an attachment id, a
 * local path and a state. Tasks built from values get a block of their own, and
 * default-constructed ones share a static null block. Once built, a block is only read, so copies
 * share it until they are assigned another task or destroyed.
 */
#include "AttachmentUploadTask.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class AttachmentUploadTaskData : public QSharedData {
 public:
  // The three-argument constructor clears this whatever it is given, so id 0 with an empty path
  // still makes a task that is not null.
  bool m_isNull = true;
  qint64 m_attachmentId = 0;
  QString m_filePathName;
  AttachmentUploadTaskState m_state{AttachmentUploadTaskState::Active};
};

namespace {

const QSharedDataPointer<AttachmentUploadTaskData> &nullAttachmentUploadTaskData() {
  // Holding a reference in a static pointer means that destroying null tasks cannot bring the
  // count to zero and delete the block.
  static const QSharedDataPointer<AttachmentUploadTaskData> data(new AttachmentUploadTaskData);
  return data;
}

}  // namespace

AttachmentUploadTask::AttachmentUploadTask() : d(nullAttachmentUploadTaskData()) {}

AttachmentUploadTask::AttachmentUploadTask(qint64 attachmentId, const QString &filePathName,
                                           AttachmentUploadTaskState state)
    : d(new AttachmentUploadTaskData) {
  // These writes go to a block no other task can see yet, so no detach takes place.
  d->m_isNull = false;
  d->m_attachmentId = attachmentId;
  d->m_filePathName = filePathName;
  d->m_state = state;
}

// Copying raises the block's reference count and destruction lowers it; the last owner deletes the
// block, which requires the complete class above.
AttachmentUploadTask::AttachmentUploadTask(const AttachmentUploadTask &other) = default;
AttachmentUploadTask::AttachmentUploadTask(AttachmentUploadTask &&other) noexcept = default;
AttachmentUploadTask &AttachmentUploadTask::operator=(const AttachmentUploadTask &other) = default;
AttachmentUploadTask &AttachmentUploadTask::operator=(AttachmentUploadTask &&other) noexcept =
    default;
AttachmentUploadTask::~AttachmentUploadTask() = default;

bool AttachmentUploadTask::isNull() const { return d->m_isNull; }
qint64 AttachmentUploadTask::attachmentId() const { return d->m_attachmentId; }
const QString &AttachmentUploadTask::filePathName() const { return d->m_filePathName; }
AttachmentUploadTaskState AttachmentUploadTask::state() const { return d->m_state; }

bool AttachmentUploadTask::operator==(const AttachmentUploadTask &other) const {
  // The pointer test is a shortcut; tasks with separate blocks are equal when the null flag and
  // the three values agree.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_attachmentId == other.d->m_attachmentId &&
          d->m_filePathName == other.d->m_filePathName && d->m_state == other.d->m_state);
}

QString AttachmentUploadTask::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("AttachmentUploadTask::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_attachmentId"), QString::number(d->m_attachmentId));
  builder.add(QStringLiteral("m_filePathName"), d->m_filePathName);
  builder.add(QStringLiteral("m_state.name()"), d->m_state.name());
  return builder.toString();
}
