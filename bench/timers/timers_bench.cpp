// Costs of the shared per-thread timers: scheduling and cancelling, and a tick, which must cost
// only the timers it fires however many wait. QTimer start/stop is the baseline.

#include <benchmark/benchmark.h>

#include <QTimer>

#include <memory>
#include <vector>

#include "GreenTimer.h"
#include "impl/GreenTimerContext.h"

using green_timer_impl::GreenTimerContext;

namespace {

constexpr int kTimerCount = 100'000;

std::vector<std::unique_ptr<GreenTimer>> makeTimers(int count, qint64 interval) {
  std::vector<std::unique_ptr<GreenTimer>> timers;
  timers.reserve(count);
  for (int i = 0; i < count; ++i) {
    timers.push_back(std::make_unique<GreenTimer>());
    timers.back()->setInterval(interval);
  }
  return timers;
}

// Each timer started and at once stopped: 100k pairs per iteration.
void BM_GreenTimerStartStopPairs(benchmark::State &state) {
  const auto timers = makeTimers(kTimerCount, 60'000);
  for (auto _ : state) {
    for (const auto &timer : timers) {
      timer->start();
      timer->stop();
    }
  }
  state.SetItemsProcessed(state.iterations() * kTimerCount);
}
BENCHMARK(BM_GreenTimerStartStopPairs)->Unit(benchmark::kMillisecond);

// All 100k started, then all stopped: the schedule holds 100k entries while it works.
void BM_GreenTimerStartAllStopAll(benchmark::State &state) {
  const auto timers = makeTimers(kTimerCount, 60'000);
  for (auto _ : state) {
    for (const auto &timer : timers) {
      timer->start();
    }
    for (const auto &timer : timers) {
      timer->stop();
    }
  }
  state.SetItemsProcessed(state.iterations() * kTimerCount);
}
BENCHMARK(BM_GreenTimerStartAllStopAll)->Unit(benchmark::kMillisecond);

// Baseline: the same pairs on Qt's own timers, each of which is an event-dispatcher timer.
void BM_QTimerStartStopPairs(benchmark::State &state) {
  std::vector<std::unique_ptr<QTimer>> timers;
  for (int i = 0; i < kTimerCount; ++i) {
    timers.push_back(std::make_unique<QTimer>());
    timers.back()->setInterval(60'000);
  }
  for (auto _ : state) {
    for (const auto &timer : timers) {
      timer->start();
      timer->stop();
    }
  }
  state.SetItemsProcessed(state.iterations() * kTimerCount);
}
BENCHMARK(BM_QTimerStartStopPairs)->Unit(benchmark::kMillisecond);

// One tick with range(0) idle timers (due in an hour) and range(1) periodic timers due at
// every tick. The clock stands still, so the due ones come due again at each tick.
void BM_Tick(benchmark::State &state) {
  GreenTimerContext *context = GreenTimerContext::instance();
  const qint64 now = 1'000'000'000;
  context->setClock([now] { return now; });
  const auto idle = makeTimers(static_cast<int>(state.range(0)), 3'600'000);
  const auto due = makeTimers(static_cast<int>(state.range(1)), 0);
  for (const auto &timer : idle) {
    timer->start();
  }
  for (const auto &timer : due) {
    timer->start();
  }
  for (auto _ : state) {
    context->tick();
  }
  context->setClock({});
  state.counters["fired"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_Tick)
    ->Args({0, 0})
    ->Args({kTimerCount, 0})
    ->Args({0, 1000})
    ->Args({kTimerCount, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
