// JsonReader over a document and read paths from the input ("path\npath\n\0document"; without
// a NUL byte the whole input is the document, read at a few fixed paths). Every read records its
// problems and never loses an earlier one.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "FuzzSupport.h"
#include "JsonReader.h"

namespace {

// Sends each path through valueAt, readString in three modes and readInt64 on one reader, and
// checks the error list after each call. The values read are dropped: what counts is that the
// number of errors never falls and that hasErrors() agrees with the list. Since the reader serves
// all paths, errors add up from one path to the next. withPaths writes seeds in the form the entry
// point splits.
const QStringList &fixedPaths() {
  static const QStringList paths{QStringLiteral("a"), QStringLiteral("a.b[1]"),
                                 QStringLiteral("items.length"), QStringLiteral("[0].name"),
                                 QStringLiteral("[0]"), QString()};
  return paths;
}

// A path must hold no newline or NUL, since either would be taken as a separator; the document may
// hold both.
QByteArray withPaths(const QStringList &paths, const QByteArray &document) {
  return paths.join(QLatin1Char('\n')).toUtf8() + '\0' + document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  // Only the first NUL separates; later ones stay in the document. A NUL at the very start leaves
  // one empty path, since splitting an empty string gives one empty part.
  const qsizetype split = bytes.indexOf('\0');
  const QStringList paths =
      split < 0 ? fixedPaths() : QString::fromUtf8(bytes.left(split)).split(QLatin1Char('\n'));
  JsonReader reader(split < 0 ? bytes : bytes.mid(split + 1));
  // Counted after construction, so errors recorded while the reader was built belong to the
  // starting count.
  qsizetype errors = reader.errors().size();
  const auto noErrorLost = [&] {
    const JsonReaderErrors now = reader.errors();
    FUZZ_REQUIRE(now.size() >= errors && reader.hasErrors() == !now.isEmpty());
    errors = now.size();
  };
  for (const QString &path : paths) {
    static_cast<void>(reader.valueAt(path));
    noErrorLost();
    for (const auto mode : {JsonReader::StringReadMode::TrimmedNotBlank,
                            JsonReader::StringReadMode::Required,
                            JsonReader::StringReadMode::Optional}) {
      static_cast<void>(reader.readString(path, mode));
      noErrorLost();
    }
    static_cast<void>(reader.readInt64(path));
    noErrorLost();
  }
  static_cast<void>(reader.errors().toString());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  QJsonObject item;
  item.insert(QStringLiteral("name"), QStringLiteral("  first "));
  // A double can't hold 2^53 + 1, so the value stored is 9007199254740992.
  item.insert(QStringLiteral("id"), 9007199254740993.0);
  QJsonObject object;
  object.insert(QStringLiteral("a"), QJsonObject{{QStringLiteral("b"), QJsonArray{1, "2", true}}});
  object.insert(QStringLiteral("items"), QJsonArray{item, item});
  object.insert(QStringLiteral("count"), QStringLiteral("-42"));
  object.insert(QStringLiteral("blank"), QStringLiteral("   "));
  object.insert(QStringLiteral("none"), QJsonValue::Null);
  const QByteArray document = QJsonDocument(object).toJson(QJsonDocument::Compact);
  const QByteArray array = QJsonDocument(QJsonArray{item, 3.5, QJsonArray{}}).toJson();
  // items has two elements, so index 99 is past its end. The last two seeds hold no NUL and so are
  // read at the fixed paths.
  return {
      document,
      array,
      withPaths({QStringLiteral("a.b[2]"), QStringLiteral("items[1].name"),
                 QStringLiteral("items.length"), QStringLiteral("count"),
                 QStringLiteral("blank"), QStringLiteral("none"), QStringLiteral("a..b"),
                 QStringLiteral("items[x]"), QStringLiteral("items.length.more"),
                 QStringLiteral("items[99]"), QStringLiteral("1abc")},
                document),
      withPaths({QStringLiteral("[0].id"), QStringLiteral("[1]"), QStringLiteral("[2].length"),
                 QStringLiteral("[0][0]")},
                array),
      QByteArray("{\"a\":"),
      QByteArray("\"just a string\""),
  };
}
