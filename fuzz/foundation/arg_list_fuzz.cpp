// ArgList from bytes: a parsed list keeps its bytes, prints, and its items re-written through
// the writers parse back to an equal list.
#include <QSize>
#include <QStringList>
#include <cstring>
#include <variant>
#include <vector>

#include "ArgList.h"
#include "FuzzSupport.h"

namespace {

// Nesting deeper than this is compared by bytes, so a deep input costs no deep recursion.
constexpr int kMaxCompareDepth = 64;

struct Item;
using Items = std::vector<Item>;

// Doubles by their bits, so a NaN equals itself.
struct DoubleBits {
  quint64 bits;
  bool operator==(const DoubleBits &) const = default;
};
// A nested list past kMaxCompareDepth.
struct NestedBytes {
  QByteArray bytes;
  bool operator==(const NestedBytes &) const = default;
};

// One item as its getter reads it; monostate for the types no writer makes.
struct Item {
  std::variant<std::monostate, bool, qint8, qint16, quint16, qint32, quint32, qint64, DoubleBits,
               std::vector<qint8>, std::vector<qint16>, std::vector<qint64>, QByteArray, QString,
               QStringList, QSize, Items, NestedBytes>
      value;
  bool operator==(const Item &) const = default;
};

template <typename T>
std::vector<T> vectorOf(const QList<T> &list) {
  return std::vector<T>(list.cbegin(), list.cend());
}

template <typename T>
QList<T> listOf(const std::vector<T> &vector) {
  return QList<T>(vector.cbegin(), vector.cend());
}

Items itemsOf(const ArgList &list, int depth);

Item itemOf(const ArgList &list, qsizetype i, int depth) {
  bool b;
  qint8 i8;
  qint16 i16;
  quint16 u16;
  qint32 i32;
  quint32 u32;
  qint64 i64;
  double d;
  QList<qint8> l8;
  QList<qint16> l16;
  QList<qint64> l64;
  ArgList nested;
  QByteArray bytes;
  QString string;
  QStringList strings;
  QSize size;
  if (list.getBool(i, &b)) return {b};
  if (list.getInt8(i, &i8)) return {i8};
  if (list.getInt16(i, &i16)) return {i16};
  if (list.getUInt16(i, &u16)) return {u16};
  if (list.getInt32(i, &i32)) return {i32};
  if (list.getUInt32(i, &u32)) return {u32};
  if (list.getInt64(i, &i64)) return {i64};
  if (list.getDouble(i, &d)) {
    DoubleBits bits;
    std::memcpy(&bits.bits, &d, sizeof d);
    return {bits};
  }
  if (list.getInt8List(i, &l8)) return {vectorOf(l8)};
  if (list.getInt16List(i, &l16)) return {vectorOf(l16)};
  if (list.getInt64List(i, &l64)) return {vectorOf(l64)};
  if (list.getArgList(i, &nested)) {
    if (depth >= kMaxCompareDepth) {
      return {NestedBytes{nested.toByteArray()}};
    }
    return {itemsOf(nested, depth + 1)};
  }
  if (list.getByteArray(i, &bytes)) return {bytes};
  if (list.getString(i, &string)) return {string};
  if (list.getStringList(i, &strings)) return {strings};
  if (list.getSize(i, &size)) return {size};
  return {};
}

Items itemsOf(const ArgList &list, int depth) {
  Items items;
  for (qsizetype i = 0; i < list.count(); ++i) {
    Item item = itemOf(list, i, depth);
    if (!std::holds_alternative<std::monostate>(item.value)) {
      items.push_back(std::move(item));
    }
  }
  return items;
}

ArgList written(const Items &items);

// One writer per item type; each takes exactly its type, so overload resolution cannot mix them.
void write(ArgList &, std::monostate) {}
void write(ArgList &list, bool value) { list.addBool(value); }
void write(ArgList &list, qint8 value) { list.addInt8(value); }
void write(ArgList &list, qint16 value) { list.addInt16(value); }
void write(ArgList &list, quint16 value) { list.addUInt16(value); }
void write(ArgList &list, qint32 value) { list.addInt32(value); }
void write(ArgList &list, quint32 value) { list.addUInt32(value); }
void write(ArgList &list, qint64 value) { list.addInt64(value); }
void write(ArgList &list, DoubleBits value) {
  double d;
  std::memcpy(&d, &value.bits, sizeof d);
  list.addDouble(d);
}
void write(ArgList &list, const std::vector<qint8> &value) { list.addInt8List(listOf(value)); }
void write(ArgList &list, const std::vector<qint16> &value) { list.addInt16List(listOf(value)); }
void write(ArgList &list, const std::vector<qint64> &value) { list.addInt64List(listOf(value)); }
void write(ArgList &list, const QByteArray &value) { list.addByteArray(value); }
void write(ArgList &list, const QString &value) { list.addString(value); }
void write(ArgList &list, const QStringList &value) { list.addStringList(value); }
void write(ArgList &list, const QSize &value) { list.addSize(value); }
void write(ArgList &list, const Items &value) { list.addArgList(written(value)); }
void write(ArgList &list, const NestedBytes &value) {
  ArgList nested;
  FUZZ_REQUIRE(ArgList::fromByteArray(value.bytes, &nested));
  list.addArgList(nested);
}

ArgList written(const Items &items) {
  ArgList list;
  for (const Item &item : items) {
    std::visit([&list](const auto &value) { write(list, value); }, item.value);
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  ArgList list;
  if (!ArgList::fromByteArray(bytes, &list)) {
    FUZZ_REQUIRE(list.count() == 0);
    return 0;
  }
  FUZZ_REQUIRE(list.toByteArray() == bytes);
  static_cast<void>(list.toString());

  const Items items = itemsOf(list, 0);
  const QByteArray rewritten = written(items).toByteArray();
  ArgList reparsed;
  FUZZ_REQUIRE(ArgList::fromByteArray(rewritten, &reparsed));
  FUZZ_REQUIRE(reparsed.count() == qsizetype(items.size()));
  FUZZ_REQUIRE(itemsOf(reparsed, 0) == items);

  ArgList shortened = list;
  FUZZ_REQUIRE(shortened.removeLast() == (list.count() > 0));
  static_cast<void>(shortened.toString());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  ArgList scalars;
  scalars.addBool(true);
  scalars.addInt8(-5);
  scalars.addInt16(-300);
  scalars.addUInt16(65000);
  scalars.addInt32(-70000);
  scalars.addUInt32(4000000000u);
  scalars.addInt64(-(qint64(1) << 40));
  scalars.addDouble(2.5);
  scalars.addSize(QSize(640, 480));

  ArgList lists;
  lists.addInt8List({-1, 0, 1});
  lists.addInt16List({-2, 2, 300});
  lists.addInt64List({1, 2, 3, 4, 5, 6, 7, 8, 9});
  lists.addByteArray(QByteArray("\x00\x01\xff", 3));
  lists.addString(QStringLiteral("h\u00e9llo \u263a"));
  lists.addStringList({QStringLiteral("a"), QString(), QStringLiteral("\u00fc")});

  ArgList nested;
  nested.addArgList(scalars);
  nested.addArgList(ArgList());
  ArgList inner;
  inner.addArgList(lists);
  nested.addArgList(inner);
  nested.addString(QStringLiteral("end"));

  return {QByteArray(), scalars.toByteArray(), lists.toByteArray(), nested.toByteArray()};
}
