#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "TestDataFillerConfig.h"
#include "impl/ProgressCounter.h"

class Engine;
class GreenTimer;

namespace initial_data_filler_impl {

class TestDataFillerContext;

// One stage of the test data: it makes its items in chunks of at most
// ProgressCounter::kChunkMillis on the main thread's timer, so the event loop keeps serving
// clients in between, then emits done and deletes itself.
class Populator : public QObject {
  Q_OBJECT

 public:
  // Test seam: called after every item, and at the end of every chunk with its item count and
  // the chunk's time when its last item began (-1 for a chunk with none). Main thread only.
  struct ChunkObserver {
    std::function<void()> m_afterItem;
    std::function<void(qint64 itemCount, qint64 lastItemStartMillis)> m_chunkEnded;
  };
  static void setChunkObserver(const ChunkObserver &observer);

  void startAndDeleteLaterWhenDone();

 signals:
  void done();

 protected:
  struct Stage {
    const char *m_startLine;
    qint64 m_timerIntervalMillis;
    // The last chunk's progress line follows its "Done." line.
    bool m_logsProgressWhenDone;
  };

  Populator(TestDataFillerContext *context, const Stage &stage);

  // Runs before the first chunk.
  virtual void prepare() {}
  virtual bool isComplete() const = 0;
  virtual void createNextItem() = 0;
  // Connects the timer to the stage's own chunk slot, which calls createNextChunk.
  virtual void connectChunkSlot(GreenTimer *timer) = 0;

  void createNextChunk();

  Engine *engine() const;
  const TestDataFillerConfig &config() const;

  TestDataFillerContext *m_context;
  ProgressCounter m_progressCounter;

 private:
  Stage m_stage;
  GreenTimer *m_timer = nullptr;
};

}  // namespace initial_data_filler_impl
