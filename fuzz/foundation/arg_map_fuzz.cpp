// ArgMap from bytes: a parsed map writes itself back to bytes that parse to the same entries,
// and inserts taken from the input replace exactly their own key, before and after a re-parse.
#include <QStringList>
#include <optional>
#include <vector>

#include "ArgMap.h"
#include "FuzzSupport.h"

namespace {

// Reads a few inserts from the front of the input, parses the remaining bytes into a map, then
// changes that map one insert at a time. Maps are compared through readsOf at a list of probe
// keys, so an entry under an unprobed key is covered only by the byte comparison in reparsed. The
// inserts act on one map in turn, so each starts from the result of the one before. Bytes that
// don't parse end the run.
constexpr int kMaxInserts = 4;
constexpr int kInsertKinds = 8;

// Every typed read of one key. Lists as vectors: Qt 6.4's list equality hands memcmp a null
// pointer for some empty lists.
struct KeyReads {
  std::optional<bool> b;
  std::optional<qint8> i8;
  std::optional<qint32> i32;
  std::optional<qint64> i64;
  std::optional<std::vector<qint64>> list;
  std::optional<QByteArray> bytes;
  std::optional<QString> string;
  std::optional<QStringList> strings;
  // An optional without a value differs from one holding zero or an empty list, so a getter that
  // fails is told apart from one that succeeds with a default value.
  bool operator==(const KeyReads &) const = default;
};

// T follows from the getter's output pointer. A getter that returns false gives nullopt, whatever
// it left in value.
template <typename T>
std::optional<T> tryRead(const ArgMap &map, qint16 key, bool (ArgMap::*getter)(qint16, T *) const) {
  T value{};
  return (map.*getter)(key, &value) ? std::optional<T>(value) : std::nullopt;
}

KeyReads readsOf(const ArgMap &map, qint16 key) {
  KeyReads reads;
  reads.b = tryRead(map, key, &ArgMap::tryGetBool);
  reads.i8 = tryRead(map, key, &ArgMap::tryGetInt8);
  reads.i32 = tryRead(map, key, &ArgMap::tryGetInt32);
  reads.i64 = tryRead(map, key, &ArgMap::tryGetInt64);
  if (const auto list = tryRead(map, key, &ArgMap::tryGetInt64List)) {
    reads.list = std::vector<qint64>(list->cbegin(), list->cend());
  }
  reads.bytes = tryRead(map, key, &ArgMap::tryGetByteArray);
  reads.string = tryRead(map, key, &ArgMap::tryGetString);
  reads.strings = tryRead(map, key, &ArgMap::tryGetStringList);
  return reads;
}

struct Insert {
  qint16 key;
  int kind;
};

// Inserts a value made from the key, and gives what reading it back must give.
KeyReads insert(ArgMap &map, const Insert &insert) {
  const qint16 key = insert.key;
  // Just the inserted kind's field gets a value, so the later comparison also requires the other
  // seven getters to fail for this key.
  KeyReads expected;
  switch (insert.kind) {
    // An odd negative key leaves -1 (-5 % 2), hence the test against 0 and not 1.
    case 0: map.insertBool(key, key % 2 != 0); expected.b = key % 2 != 0; break;
    case 1: map.insertInt8(key, qint8(key)); expected.i8 = qint8(key); break;
    case 2: map.insertInt32(key, key * 1000); expected.i32 = key * 1000; break;
    case 3: map.insertInt64(key, qint64(key) << 40); expected.i64 = qint64(key) << 40; break;
    case 4:
      // The low three bits give the length and the key fills the list: 100 gives four elements, -5
      // three and 8 an empty list.
      map.insertInt64List(key, QList<qint64>(key & 7, key));
      expected.list = std::vector<qint64>(key & 7, key);
      break;
    case 5: {
      const QByteArray bytes(key & 15, char(key));
      map.insertByteArray(key, bytes);
      expected.bytes = bytes;
      break;
    }
    case 6: {
      const QString string = QStringLiteral("v%1").arg(key);
      map.insertString(key, string);
      expected.string = string;
      break;
    }
    default: {
      const QStringList strings(key & 3, QString::number(key));
      map.insertStringList(key, strings);
      expected.strings = strings;
      break;
    }
  }
  return expected;
}

// Compares with the map's own output, not with the fuzz input, so input in another form that still
// parses is accepted.
ArgMap reparsed(const ArgMap &map) {
  const QByteArray bytes = map.toByteArray();
  ArgMap again;
  FUZZ_REQUIRE(ArgMap::fromByteArray(bytes, &again));
  FUZZ_REQUIRE(again.toByteArray() == bytes);
  return again;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  std::vector<Insert> inserts(input.takeByte() % (kMaxInserts + 1));
  QList<qint16> probes{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 26, 32767, -32768};
  for (Insert &each : inserts) {
    each.key = input.takeInt16();
    each.kind = input.takeByte() % kInsertKinds;
    probes.append(each.key);
  }
  const QByteArray bytes = input.rest();

  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return 0;
  }
  const ArgMap again = reparsed(map);
  for (const qint16 key : probes) {
    FUZZ_REQUIRE(readsOf(again, key) == readsOf(map, key));
  }

  for (const Insert &each : inserts) {
    // Must be taken before the insert, which changes map in place. With two inserts under one key,
    // the second snapshot holds the first one's value.
    std::vector<KeyReads> before;
    for (const qint16 key : probes) {
      before.push_back(readsOf(map, key));
    }
    const KeyReads expected = insert(map, each);
    for (qsizetype i = 0; i < probes.size(); ++i) {
      const KeyReads reads = readsOf(map, probes.at(i));
      FUZZ_REQUIRE(reads == (probes.at(i) == each.key ? expected : before.at(i)));
    }
  }
  const ArgMap last = reparsed(map);
  for (const qint16 key : probes) {
    FUZZ_REQUIRE(readsOf(last, key) == readsOf(map, key));
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  ArgMap map;
  map.insertBool(1, true);
  map.insertInt8(2, -3);
  map.insertInt32(3, 123456);
  map.insertInt64(4, qint64(1) << 45);
  map.insertInt64List(5, {7, 8, 9});
  map.insertByteArray(6, QByteArray("\x01\x02", 2));
  map.insertString(7, QStringLiteral("name"));
  map.insertStringList(8, {QStringLiteral("a"), QStringLiteral("b")});
  const QByteArray bytes = map.toByteArray();
  // The third seed replaces the integer at key 4 with the string "v4", then gives key -5 three
  // strings and key 100 a list of four integers.
  return {
      FuzzInputWriter().byte(0).toByteArray(),
      FuzzInputWriter().byte(0).bytes(bytes).toByteArray(),
      // Replaces a key in the middle, then adds one below and one above all others.
      FuzzInputWriter()
          .byte(3).int16(4).byte(6).int16(-5).byte(7).int16(100).byte(4)
          .bytes(bytes)
          .toByteArray(),
  };
}
