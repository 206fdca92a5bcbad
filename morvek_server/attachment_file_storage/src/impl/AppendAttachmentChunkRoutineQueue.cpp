/*
 * Serialises uploaded chunks per attachment by keeping a list of routines under each id, whose
 * head is the one that runs. Nothing polls: a routine's destruction signals the queue, which drops
 * the pointer and starts the next head. Finished routines are deleted from outside the queue,
 * while clear() deletes those still listed.
 */
#include "impl/AppendAttachmentChunkRoutineQueue.h"

#include <QDebug>
#include <QStringList>

#include "ToStringBuilder.h"
#include "impl/AppendAttachmentChunkRoutine.h"

namespace attachment_file_storage_impl {

AppendAttachmentChunkRoutineQueue::AppendAttachmentChunkRoutineQueue() = default;

AppendAttachmentChunkRoutineQueue::~AppendAttachmentChunkRoutineQueue() { clear(); }

void AppendAttachmentChunkRoutineQueue::scheduleExecution(AppendAttachmentChunkRoutine *routine) {
  // The newcomer's own bytes are not in the sum yet, so the total can pass the cap by one chunk:
  // at exactly 134217728 queued bytes another chunk is still accepted.
  if (summaryChunkDataSize() > kMaxSummaryChunkDataSize) {
    qCritical() << "Max summaryChunkDataSize exceeded;" << toString();
    // Only the chunk that overflowed fails; the queued ones belong to other uploads too.
    routine->finish(client_server_protocol::AppendAttachmentChunkError::UnknownError);
    return;
  }
  // Connected only after the cap check, so a refused routine goes away without touching m_hash.
  // The direct connection runs the slot inside the routine's destructor, while attachmentId() can
  // still be read.
  connect(routine, &AppendAttachmentChunkRoutine::isAboutToBeDestroyed, this,
          &AppendAttachmentChunkRoutineQueue::onRoutineIsAboutToBeDestroyed, Qt::DirectConnection);
  QList<AppendAttachmentChunkRoutine *> &routines = m_hash[routine->attachmentId()];
  routines.append(routine);
  if (routines.size() == 1) {
    routine->startAndDeleteLater();
  }
}

qint64 AppendAttachmentChunkRoutineQueue::summaryChunkDataSize() const {
  qint64 sum = 0;
  for (const QList<AppendAttachmentChunkRoutine *> &routines : m_hash) {
    for (const AppendAttachmentChunkRoutine *routine : routines) {
      // A partly written chunk counts only with its unwritten rest.
      sum += routine->chunkDataSize();
    }
  }
  return sum;
}

QString AppendAttachmentChunkRoutineQueue::toString() const {
  QStringList entries;
  for (auto it = m_hash.cbegin(); it != m_hash.cend(); ++it) {
    entries.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value().size()));
  }
  ToStringBuilder builder(
      QStringLiteral("attachment_file_storage_impl::AppendAttachmentChunkRoutineQueue::toString"));
  builder.add(QStringLiteral("m_hash"),
              QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}'));
  builder.add(QStringLiteral("summaryChunkDataSize()"), QString::number(summaryChunkDataSize()));
  return builder.toString();
}

void AppendAttachmentChunkRoutineQueue::onRoutineIsAboutToBeDestroyed(
    AppendAttachmentChunkRoutine *routine) {
  const auto it = m_hash.find(routine->attachmentId());
  if (it == m_hash.end()) {
    return;
  }
  it->removeAll(routine);
  if (it->isEmpty()) {
    m_hash.erase(it);
  } else if (!m_isClearing) {
    it->first()->startAndDeleteLater();
  }
}

void AppendAttachmentChunkRoutineQueue::clear() {
  // Nothing starts while the queue goes: a started routine would answer.
  m_isClearing = true;
  // Each delete below calls back into onRoutineIsAboutToBeDestroyed, which edits m_hash, so the
  // pointers are copied out first.
  QList<AppendAttachmentChunkRoutine *> all;
  for (const QList<AppendAttachmentChunkRoutine *> &routines : std::as_const(m_hash)) {
    all.append(routines);
  }
  for (AppendAttachmentChunkRoutine *routine : all) {
    delete routine;
  }
  m_hash.clear();
  m_isClearing = false;
}

}  // namespace attachment_file_storage_impl
