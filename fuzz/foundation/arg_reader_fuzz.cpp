// ArgReader over bytes, driven by a read sequence taken from the input: each read that
// succeeds gives what the list's getter gives at that index, and the first failure sticks.
#include <QSize>
#include <algorithm>
#include <cstring>

#include "ArgList.h"
#include "ArgReader.h"
#include "FuzzSupport.h"

namespace {

constexpr int kReadKinds = 14;
constexpr int kMaxReads = 32;

template <typename T>
bool same(const T &a, const T &b) {
  return a == b;
}

bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Element by element: Qt 6.4's list equality hands memcmp a null pointer for some empty lists.
template <typename T>
bool same(const QList<T> &a, const QList<T> &b) {
  return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend());
}

// Runs read kind `kind` on the reader and requires its value to be the getter's at `index`.
void readAndCompare(ArgReader &reader, const ArgList &list, qsizetype index, int kind) {
  const auto check = [&](const auto &value, auto getter) {
    if (!reader.hasError()) {
      std::decay_t<decltype(value)> expected{};
      FUZZ_REQUIRE((list.*getter)(index, &expected));
      FUZZ_REQUIRE(same(value, expected));
    }
  };
  switch (kind) {
    case 0: check(reader.readBool(), &ArgList::getBool); break;
    case 1: check(reader.readInt8(), &ArgList::getInt8); break;
    case 2: check(reader.readInt16(), &ArgList::getInt16); break;
    case 3: check(reader.readUInt16(), &ArgList::getUInt16); break;
    case 4: check(reader.readInt32(), &ArgList::getInt32); break;
    case 5: check(reader.readUInt32(), &ArgList::getUInt32); break;
    case 6: check(reader.readInt64(), &ArgList::getInt64); break;
    case 7: check(reader.readDouble(), &ArgList::getDouble); break;
    case 8: check(reader.readInt8List(), &ArgList::getInt8List); break;
    case 9: check(reader.readInt16List(), &ArgList::getInt16List); break;
    case 10: check(reader.readInt64List(), &ArgList::getInt64List); break;
    case 11: check(reader.readByteArray(), &ArgList::getByteArray); break;
    case 12: check(reader.readString(), &ArgList::getString); break;
    default: check(reader.readSize(), &ArgList::getSize); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const int reads = input.takeByte() % (kMaxReads + 1);
  const QByteArray kinds = input.takeBytes(reads);
  const QByteArray bytes = input.rest();

  ArgList list;
  const bool parsed = ArgList::fromByteArray(bytes, &list);
  ArgReader reader(bytes);
  FUZZ_REQUIRE(reader.hasError() == !parsed);
  qsizetype index = 0;
  QString firstError = reader.errorText();
  for (const char kind : kinds) {
    const bool hadError = reader.hasError();
    FUZZ_REQUIRE(reader.hasNext() == (!hadError && index < list.count()));
    readAndCompare(reader, list, index, quint8(kind) % kReadKinds);
    if (hadError) {
      FUZZ_REQUIRE(reader.errorText() == firstError);
    } else if (reader.hasError()) {
      firstError = reader.errorText();
    } else {
      ++index;
    }
  }
  static_cast<void>(reader.toString());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  ArgList list;
  list.addBool(false);
  list.addInt8(7);
  list.addInt16(-7);
  list.addUInt16(7);
  list.addInt32(-70000);
  list.addUInt32(70000);
  list.addInt64(qint64(1) << 50);
  list.addDouble(-0.125);
  list.addInt8List({1, 2});
  list.addInt16List({-1});
  list.addInt64List({10, 20, 30});
  list.addByteArray(QByteArray("raw"));
  list.addString(QStringLiteral("text"));
  list.addSize(QSize(3, 4));
  QByteArray inOrder;
  for (int kind = 0; kind < kReadKinds; ++kind) {
    inOrder.append(char(kind));
  }
  // Reads in the writer's order, then one read past the end and one of the wrong type.
  const QByteArray bytes = list.toByteArray();
  return {
      FuzzInputWriter().byte(kReadKinds).bytes(inOrder).bytes(bytes).toByteArray(),
      FuzzInputWriter().byte(kReadKinds + 1).bytes(inOrder).byte(0).bytes(bytes).toByteArray(),
      FuzzInputWriter().byte(2).byte(12).byte(0).bytes(bytes).toByteArray(),
      FuzzInputWriter().byte(1).byte(0).bytes(QByteArray("\x7f", 1)).toByteArray(),
  };
}
