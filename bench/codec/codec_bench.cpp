// Cost of the value codec and the framing on the paths every message takes.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

#include "ArgList.h"
#include "ArgMap.h"
#include "DataFrame.h"
#include "UserToRoomRelationProperties.h"

namespace {

// The largest size passed to the frame reader. The large-frame benchmarks use a payload of exactly
// this length, so the limit has to include it.
constexpr int kFrameLimit = 8388608;

// About `bytes` bytes of small items, the shape of a typical protocol message body.
ArgList manySmallItems(qint64 bytes) {
  ArgList list;
  // The size is checked after each group of four items, so the result can exceed the request by
  // part of a group. Serializing on each round is slow, so callers do this outside their timed
  // loops.
  for (qint64 i = 0; list.toByteArray().size() < bytes; ++i) {
    list.addInt32(static_cast<qint32>(i));
    list.addString(QStringLiteral("name"));
    list.addBool(i % 2 == 0);
    list.addInt64(i * 1000);
  }
  return list;
}

void BM_ArgListBuildManySmall(benchmark::State &state) {
  const qint64 items = state.range(0);
  for (auto _ : state) {
    ArgList list;
    for (qint64 i = 0; i < items; ++i) {
      list.addInt32(static_cast<qint32>(i));
      list.addString(QStringLiteral("name"));
      list.addBool(true);
      list.addInt64(i);
    }
    benchmark::DoNotOptimize(list.toByteArray().constData());
  }
  // Each pass of the inner loop adds four items, so an argument of 16 means 64 items.
  state.SetItemsProcessed(state.iterations() * items * 4);
}
// Runs with 16, 256, 4096 and 65536 groups.
BENCHMARK(BM_ArgListBuildManySmall)->RangeMultiplier(16)->Range(16, 65536);

void BM_ArgListParseManySmall(benchmark::State &state) {
  const QByteArray bytes = manySmallItems(state.range(0)).toByteArray();
  for (auto _ : state) {
    ArgList list;
    benchmark::DoNotOptimize(ArgList::fromByteArray(bytes, &list));
    benchmark::DoNotOptimize(list.count());
  }
  // Uses the real length of the data, which can be a little above the requested size.
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ArgListParseManySmall)->RangeMultiplier(8)->Range(1024, 8 << 20);

// Baseline for the parse above: one pass copying the same bytes.
void BM_MemcpyBaseline(benchmark::State &state) {
  const QByteArray bytes(state.range(0), 'x');
  QByteArray target(bytes.size(), Qt::Uninitialized);
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.constData(), bytes.size());
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MemcpyBaseline)->RangeMultiplier(8)->Range(1024, 8 << 20);

// The counterpart to many small items: four byte arrays share the size, so 1024 gives items of 256
// bytes. Cost per item hardly counts here, and copying of content would show.
void BM_ArgListParseFewLarge(benchmark::State &state) {
  ArgList list;
  for (int i = 0; i < 4; ++i) {
    list.addByteArray(QByteArray(state.range(0) / 4, char(i)));
  }
  const QByteArray bytes = list.toByteArray();
  for (auto _ : state) {
    ArgList parsed;
    benchmark::DoNotOptimize(ArgList::fromByteArray(bytes, &parsed));
    QByteArray item;
    // Takes out the last item, so the time covers access to a parsed item as well as the parse.
    benchmark::DoNotOptimize(parsed.getByteArray(3, &item));
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ArgListParseFewLarge)->RangeMultiplier(8)->Range(1024, 8 << 20);

void BM_ArgListToString(benchmark::State &state) {
  const ArgList list = manySmallItems(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.toString().size());
  }
  state.SetBytesProcessed(state.iterations() * list.toByteArray().size());
}
BENCHMARK(BM_ArgListToString)->Arg(64 << 10);

// The shape of a stored set of room permissions: 25 Int8 flags, parsed and every flag read.
void BM_ArgMapParseInt8x25(benchmark::State &state) {
  ArgMap map;
  for (qint16 key = 1; key <= 25; ++key) {
    // Values cycle through 1, 2 and 0, so the flags are not all alike.
    map.insertInt8(key, static_cast<qint8>(key % 3));
  }
  const QByteArray bytes = map.toByteArray();
  for (auto _ : state) {
    ArgMap parsed;
    benchmark::DoNotOptimize(ArgMap::fromByteArray(bytes, &parsed));
    // The sum ties the 25 reads to a result that is kept; without it the compiler could drop them.
    int sum = 0;
    for (qint16 key = 1; key <= 25; ++key) {
      sum += parsed.valueInt8(key, 0);
    }
    benchmark::DoNotOptimize(sum);
  }
  // One item is one whole map, not one flag.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArgMapParseInt8x25);

// One membership's properties, as read for every row at server start.
void BM_UserToRoomRelationPropertiesParse(benchmark::State &state) {
  // Serialized from default properties, so the figure holds for a membership with nothing set
  // beyond them.
  const QByteArray bytes = UserToRoomRelationProperties().toByteArray();
  for (auto _ : state) {
    const UserToRoomRelationProperties properties =
        UserToRoomRelationProperties::fromByteArray(bytes);
    benchmark::DoNotOptimize(&properties);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserToRoomRelationPropertiesParse);

void BM_DataFrameStreamOfSmallFrames(benchmark::State &state) {
  const qint64 frames = state.range(0);
  // At least 100 bytes of small items, made once and used for each frame.
  const QByteArray payload = manySmallItems(100).toByteArray();
  for (auto _ : state) {
    QByteArray buffer;
    for (qint64 i = 0; i < frames; ++i) {
      buffer += DataFrame(payload).toByteArray();
    }
    qint64 read = 0;
    // Each read takes one frame off the front of the buffer, and a null frame ends the loop when
    // no whole one is left. Building the buffer is timed together with reading it.
    for (DataFrame frame = DataFrame::readFrom(&buffer, kFrameLimit); !frame.isNull();
         frame = DataFrame::readFrom(&buffer, kFrameLimit)) {
      ++read;
    }
    // Guards the result: a reader that stopped early would otherwise look fast.
    if (read != frames) {
      state.SkipWithError("frames lost");
    }
  }
  state.SetItemsProcessed(state.iterations() * frames);
  // Counts payload bytes only, without what the framing adds.
  state.SetBytesProcessed(state.iterations() * frames * payload.size());
}
BENCHMARK(BM_DataFrameStreamOfSmallFrames)->Arg(10000);

// Writing a frame: the checksum and one copy of the payload. Compare with BM_MemcpyBaseline of
// the same size; the checksum's share is the difference.
void BM_DataFrameWrite(benchmark::State &state) {
  QByteArray payload(state.range(0), Qt::Uninitialized);
  for (qsizetype i = 0; i < payload.size(); ++i) {
    // Varied content instead of one repeated byte: index 0 gives 7, index 1 gives 138.
    payload[i] = char(i * 131 + 7);
  }
  // Built outside the loop, so only the serialization is timed.
  const DataFrame frame(payload);
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.toByteArray().constData());
  }
  state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_DataFrameWrite)->RangeMultiplier(8)->Range(1024, 8 << 20);

void BM_DataFrameOneLargeFrame(benchmark::State &state) {
  const QByteArray payload(kFrameLimit, 'z');
  for (auto _ : state) {
    // A fresh buffer for each iteration, because reading consumes it. The figure therefore covers
    // writing and reading together.
    QByteArray buffer = DataFrame(payload).toByteArray();
    const DataFrame frame = DataFrame::readFrom(&buffer, kFrameLimit);
    if (frame.data().size() != payload.size()) {
      state.SkipWithError("frame lost");
    }
  }
  state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_DataFrameOneLargeFrame);

// A large frame arriving in socket-sized chunks, read after each chunk as a connection does.
void BM_DataFrameLargeFrameInChunks(benchmark::State &state) {
  const QByteArray bytes = DataFrame(QByteArray(kFrameLimit, 'z')).toByteArray();
  constexpr qsizetype kChunk = 64 << 10;
  for (auto _ : state) {
    QByteArray buffer;
    int read = 0;
    for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
      // The last piece may be shorter than a chunk, and qMin keeps the copy inside the data.
      buffer.append(bytes.constData() + at, qMin(kChunk, bytes.size() - at));
      // Until the frame is complete the read gives a null frame and must leave the buffer as it is
      // for the next chunk. This shows what repeated attempts on a partial frame cost.
      read += DataFrame::readFrom(&buffer, kFrameLimit).isNull() ? 0 : 1;
    }
    // Exactly one frame must come out, after the last chunk.
    if (read != 1) {
      state.SkipWithError("frame lost");
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DataFrameLargeFrameInChunks);

}  // namespace
