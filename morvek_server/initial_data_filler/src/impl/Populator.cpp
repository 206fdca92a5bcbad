/*
 * Drives a stage from start to self-deletion. startAndDeleteLaterWhenDone prepares the stage and
 * starts its timer; the timer reaches createNextChunk through the subclass's slot, which makes
 * items until the chunk's time is up or isComplete() holds.
 */
#include "impl/Populator.h"

#include <QDebug>

#include "GreenTimer.h"
#include "MorvekServer.h"
#include "impl/TestDataFillerContext.h"

namespace initial_data_filler_impl {

namespace {

Populator::ChunkObserver &chunkObserver() {
  static Populator::ChunkObserver observer;
  return observer;
}

}  // namespace

void Populator::setChunkObserver(const ChunkObserver &observer) { chunkObserver() = observer; }

Populator::Populator(TestDataFillerContext *context, const Stage &stage)
    : QObject(context), m_context(context), m_stage(stage) {}

void Populator::startAndDeleteLaterWhenDone() {
  // The timer doubles as the started flag and is not reset, so a stage runs once.
  if (m_timer != nullptr) {
    qCritical() << "Already started";
    return;
  }
  qDebug().noquote() << m_stage.m_startLine;
  // Must precede the timer, since isComplete() and createNextItem() work on what it sets up.
  prepare();
  m_timer = new GreenTimer(this);
  connectChunkSlot(m_timer);
  m_timer->setInterval(m_stage.m_timerIntervalMillis);
  m_timer->start();
}

void Populator::createNextChunk() {
  const ChunkObserver &observer = chunkObserver();
  m_progressCounter.startChunk();
  qint64 lastItemStartMillis = -1;
  const auto endChunk = [&] {
    if (observer.m_chunkEnded) {
      observer.m_chunkEnded(m_progressCounter.chunkCount(), lastItemStartMillis);
    }
  };
  while (m_progressCounter.hasTimeLeft()) {
    // Tested before each item, so a stage with nothing to do finishes without creating any.
    if (isComplete()) {
      endChunk();
      qDebug() << "Done.";
      // Stopped before done is emitted, so no further chunk begins while the object waits for its
      // deletion.
      m_timer->stop();
      emit done();
      // Deferred because this still runs inside a slot of the object, and the lines below read its
      // members.
      deleteLater();
      if (!m_stage.m_logsProgressWhenDone) {
        return;
      }
      qDebug().noquote() << m_progressCounter.toString();
      return;
    }
    lastItemStartMillis = m_progressCounter.chunkElapsedMillis();
    createNextItem();
    m_progressCounter.increment();
    if (observer.m_afterItem) {
      observer.m_afterItem();
    }
  }
  endChunk();
  qDebug().noquote() << m_progressCounter.toString();
}

Engine *Populator::engine() const { return m_context->server()->engine(); }

const TestDataFillerConfig &Populator::config() const { return m_context->config(); }

}  // namespace initial_data_filler_impl
