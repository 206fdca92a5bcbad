// A stored local data item: its data type from the first byte, its data after it. A batch of
// read times written back from what was read reads the same.
#include "FuzzSupport.h"
#include "LocalDataItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const LocalDataItemDataType type = LocalDataItemDataType::fromInt(qint8(input.takeByte()));
  const LocalDataItem item(1, type, input.rest());
  static_cast<void>(item.toString());
  const QMap<qint64, qint64> readTimes = item.dataAsTextMessagesReadTimestamps();
  LocalDataItem written(2, LocalDataItemDataType::Undefined, QByteArray());
  written.fromTextMessagesReadTimestamps(readTimes);
  FUZZ_REQUIRE(written.dataType() == LocalDataItemDataType::TextMessagesReadTimestamps);
  FUZZ_REQUIRE(written.dataAsTextMessagesReadTimestamps() == readTimes);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  LocalDataItem batch(1, LocalDataItemDataType::Undefined, QByteArray());
  batch.fromTextMessagesReadTimestamps({{4, 1000}, {9, 2000}, {qint64(1) << 40, -5}});
  LocalDataItem empty(2, LocalDataItemDataType::Undefined, QByteArray());
  empty.fromTextMessagesReadTimestamps({});
  const auto seed = [](const LocalDataItem &item) {
    return FuzzInputWriter().byte(quint8(item.dataType().toInt())).bytes(item.data()).toByteArray();
  };
  return {seed(batch), seed(empty),
          seed(LocalDataItem(3, LocalDataItemDataType::StorageCache, QByteArray("snapshot")))};
}
