// Text message properties and sync summaries on their hot paths, each beside a baseline in the
// same run: parsing 100k properties BLOBs against parsing the same bytes as bare ArgMaps, and
// cutting a 1M-entry id-to-time map into pages against one SHA-1 over the same 16 MB.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>

#include "ArgMap.h"
#include "ByteArrayReader.h"
#include "EntityIdToLastModifiedMap.h"
#include "TextMessageProperties.h"

namespace {

constexpr qsizetype kBlobCount = 100000;
constexpr qint64 kMapEntries = 1000000;

// BLOBs as the table holds them: a few readers, some issues with assignees, a few reactions.
const QList<QByteArray> &propertiesBlobs() {
  static const QList<QByteArray> blobs = [] {
    QList<QByteArray> result;
    result.reserve(kBlobCount);
    for (qsizetype i = 0; i < kBlobCount; ++i) {
      TextMessageProperties properties;
      for (qint64 user = 1; user <= i % 5; ++user) {
        properties.mutableTextMessageReadTimestamps().setReadTimestamp(user, 1700000000000 + i);
      }
      if (i % 3 == 0) {
        properties.setIssueType(IssueType::Bug);
        properties.setIssueStatus(IssueStatus::InProgress);
        properties.setIssueAssignees({i % 7 + 1, i % 11 + 20});
      }
      if (i % 4 == 0) {
        properties.mutableUserReactions().setReaction(i % 9, QStringLiteral("\U0001F44D"));
        properties.mutableUserReactions().setReaction(i % 9 + 1, QStringLiteral("\U0001F389"));
      }
      properties.setRepliedToTextMessageId(i % 10 == 0 ? i - 1 : -1);
      result.append(properties.toByteArray());
    }
    return result;
  }();
  return blobs;
}

void BM_ParseTextMessageProperties(benchmark::State &state) {
  const QList<QByteArray> &blobs = propertiesBlobs();
  for (auto _ : state) {
    for (const QByteArray &blob : blobs) {
      benchmark::DoNotOptimize(TextMessageProperties::fromByteArray(blob));
    }
  }
  state.SetItemsProcessed(state.iterations() * blobs.size());
}
BENCHMARK(BM_ParseTextMessageProperties)->Unit(benchmark::kMillisecond);

void BM_ParseBareArgMap(benchmark::State &state) {
  const QList<QByteArray> &blobs = propertiesBlobs();
  for (auto _ : state) {
    for (const QByteArray &blob : blobs) {
      ArgMap map;
      benchmark::DoNotOptimize(ArgMap::fromByteArray(blob, &map));
    }
  }
  state.SetItemsProcessed(state.iterations() * blobs.size());
}
BENCHMARK(BM_ParseBareArgMap)->Unit(benchmark::kMillisecond);

const EntityIdToLastModifiedMap &bigMap() {
  static const EntityIdToLastModifiedMap map = [] {
    EntityIdToLastModifiedMap result;
    for (qint64 id = 1; id <= kMapEntries; ++id) {
      result.insert(id, 1700000000000 + id * 13);
    }
    return result;
  }();
  return map;
}

void BM_ToEntityPageList(benchmark::State &state) {
  const EntityIdToLastModifiedMap &map = bigMap();
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.toEntityPageList(state.range(0)));
  }
  state.SetItemsProcessed(state.iterations() * map.size());
}
BENCHMARK(BM_ToEntityPageList)->Arg(1)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor: the same digest input already laid out, hashed in one call.
void BM_Sha1OfAllEntries(benchmark::State &state) {
  QByteArray bytes;
  bytes.reserve(kMapEntries * 16);
  for (auto it = bigMap().begin(); it != bigMap().end(); ++it) {
    appendInt64(bytes, it.key());
    appendInt64(bytes, it.value());
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
  }
  state.SetItemsProcessed(state.iterations() * kMapEntries);
}
BENCHMARK(BM_Sha1OfAllEntries)->Unit(benchmark::kMillisecond);

}  // namespace
