#include "impl/Populator.h"

#include <QDebug>

#include "GreenTimer.h"
#include "MorvekServer.h"
#include "impl/TestDataFillerContext.h"

namespace initial_data_filler_impl {

Populator::Populator(TestDataFillerContext *context, const Stage &stage)
    : QObject(context), m_context(context), m_stage(stage) {}

void Populator::startAndDeleteLaterWhenDone() {
  if (m_timer != nullptr) {
    qCritical() << "Already started";
    return;
  }
  qDebug().noquote() << m_stage.m_startLine;
  prepare();
  m_timer = new GreenTimer(this);
  connectChunkSlot(m_timer);
  m_timer->setInterval(m_stage.m_timerIntervalMillis);
  m_timer->start();
}

void Populator::createNextChunk() {
  m_progressCounter.startChunk();
  while (m_progressCounter.hasTimeLeft()) {
    if (isComplete()) {
      qDebug() << "Done.";
      m_timer->stop();
      emit done();
      deleteLater();
      if (!m_stage.m_logsProgressWhenDone) {
        return;
      }
      break;
    }
    createNextItem();
    m_progressCounter.increment();
  }
  qDebug().noquote() << m_progressCounter.toString();
}

Engine *Populator::engine() const { return m_context->server()->engine(); }

const TestDataFillerConfig &Populator::config() const { return m_context->config(); }

}  // namespace initial_data_filler_impl
