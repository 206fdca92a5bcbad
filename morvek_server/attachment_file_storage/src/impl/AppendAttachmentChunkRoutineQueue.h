#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace attachment_file_storage_impl {

class AppendAttachmentChunkRoutine;

// Runs the routines of one attachment one after another in arrival order; different
// attachments proceed independently. Refuses a chunk while the queued chunk data exceeds the
// cap. Main thread only.
class AppendAttachmentChunkRoutineQueue : public QObject {
  Q_OBJECT

 public:
  // Bounds the memory that waiting chunks hold.
  static constexpr qint64 kMaxSummaryChunkDataSize = 134217728;

  AppendAttachmentChunkRoutineQueue();
  // Deletes every queued routine without an answer.
  ~AppendAttachmentChunkRoutineQueue() override;

  // Queues the routine and starts it at once when it is its attachment's only one. Over the cap
  // the routine alone is answered with UnknownError and not queued.
  void scheduleExecution(AppendAttachmentChunkRoutine *routine);
  qint64 summaryChunkDataSize() const;
  QString toString() const;

 private:
  void onRoutineIsAboutToBeDestroyed(AppendAttachmentChunkRoutine *routine);
  void clear();

  QHash<qint64, QList<AppendAttachmentChunkRoutine *>> m_hash;
  bool m_isClearing = false;
};

}  // namespace attachment_file_storage_impl
