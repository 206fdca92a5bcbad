// What the voice relay does per receiver of a frame: the parsed command turned into its event
// and written to bytes, for a 150-byte encoded frame in both audio generations. The baseline is
// the least any relay does per receiver: one copy of the bytes it sends.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <memory>

#include "MorvekAudioFrame.h"
#include "OldMorvekAudioFrame.h"
#include "core/NetworkMessage.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

namespace {

using namespace client_server_protocol;

const QByteArray kEncoded(150, 'v');

// The command as the relay holds it: read from the bytes a client sent.
template <typename Command>
Command received(const Command &sent) {
  const std::unique_ptr<NetworkMessage> read(
      NetworkMessage::createFromByteArray(sent.toByteArray(false)));
  return static_cast<const Command &>(*read);
}

void BM_OpusCommandToEventBytes(benchmark::State &state) {
  const TransmitOpusFrameCommand command =
      received(TransmitOpusFrameCommand(-1, MorvekAudioFrame(kEncoded, 7, 960)));
  for (auto _ : state) {
    const OpusFrameEvent event(42, 3, command.audioFrame());
    benchmark::DoNotOptimize(event.toByteArray(false));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpusCommandToEventBytes);

void BM_LegacyCommandToEventBytes(benchmark::State &state) {
  const TransmitAudioFrameCommand command =
      received(TransmitAudioFrameCommand(OldMorvekAudioFrame(kEncoded, 7, 1700000000000)));
  for (auto _ : state) {
    const AudioFrameEvent event(42, 3, command.audioFrame());
    benchmark::DoNotOptimize(event.toByteArray(false));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LegacyCommandToEventBytes);

// Baseline: a copy of an event's bytes, as large as the Opus event.
void BM_CopyOfEventBytesBaseline(benchmark::State &state) {
  const QByteArray eventBytes =
      OpusFrameEvent(42, 3, MorvekAudioFrame(kEncoded, 7, 960)).toByteArray(false);
  for (auto _ : state) {
    QByteArray copy(eventBytes.constData(), eventBytes.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyOfEventBytesBaseline);

}  // namespace
