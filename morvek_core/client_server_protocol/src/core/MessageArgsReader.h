#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "ArgReader.h"
#include "core/NetworkMessageType.h"

namespace client_server_protocol {

// How the item count decides whether an optional trailing item is read.
enum class OptionalItemTest {
  AtLeast,  // the list holds the item: count > position
  Exactly,  // the item is the list's last: count == position + 1, so a longer list gets the default
};

// Reads a message body in wire order for a class's fromArgs. Each read names its C++ type and
// takes exactly the matching item type (qint32 an Int32 item, QString a String item, no
// conversion); the first failure is kept, as an ArgReader keeps it, and every later read gives
// the type's zero value without reading. Items after the last read are ignored.
//
// The rows of the message classes map onto it as follows:
//   required item                         read<T>()
//   optional item with a default          readOptional<T>(test, default)
//   group read all or none, the test on   if (hasOptional(test, n)) { read<T>() ... }
//     its last item (or on its first:     if (hasOptional(test)) { read<T>() ... })
//   optional item whose wrong type is     readTolerant<T>(default)
//     tolerated
//   "read without these checks"           the same reads, hasError() not looked at
// The list is borrowed and must outlive the reader.
class MessageArgsReader {
 public:
  explicit MessageArgsReader(const ArgList &args);
  MessageArgsReader(const MessageArgsReader &) = delete;
  MessageArgsReader &operator=(const MessageArgsReader &) = delete;

  template <typename T>
  T read();

  // Whether the row's test passes for the next item or, with groupSize above 1, for the last of
  // the next groupSize items. Reads nothing; false once a read has failed.
  bool hasOptional(OptionalItemTest test, int groupSize = 1) const;

  // The next item when the test passes, else fallback. A present item of another type fails the
  // read as a required one would.
  template <typename T>
  T readOptional(OptionalItemTest test, const T &fallback);

  // The next item when it is there with T's item type, else fallback; never fails. A mistyped
  // item is left unread, so this reads a class's last item only.
  template <typename T>
  T readTolerant(const T &fallback);

  bool hasError() const { return m_reader.hasError(); }
  // The ArgReader's error text: "Cannot read qint32 by index 1".
  QString errorText() const { return m_reader.errorText(); }
  // The position of the next item.
  int position() const { return m_position; }

 private:
  template <typename T>
  struct Item;

  const ArgList &m_args;
  ArgReader m_reader;
  int m_position = 0;
};

// The Critical line "Wrong args:" with the list's text, quoted, under the caller's file, line
// and function (the concrete class's fromArgs). The list of a type whose class has a secret
// (NetworkMessageType::hasSecret) shows every text and byte array by its length only, wherever
// the secret sits: a list that fails to read is exactly the one whose items are out of place.
void logWrongArgs(NetworkMessageType type, const ArgList &args,
                  std::source_location where = std::source_location::current());

// The Critical line with the reader's error text alone, quoted, for the classes that log it in
// place of "Wrong args:".
void logReaderError(const MessageArgsReader &reader,
                    std::source_location where = std::source_location::current());

// The list's text for a log line about a message of the given type: masked when its class has
// a secret.
QString argsTextForLog(NetworkMessageType type, const ArgList &args);

// Item types by the C++ type that holds them.
#define MORVEK_MESSAGE_ITEM(Type, Getter, Reader)                      \
  template <>                                                          \
  struct MessageArgsReader::Item<Type> {                               \
    static bool get(const ArgList &args, qsizetype index, Type *out) { \
      return args.Getter(index, out);                                  \
    }                                                                  \
    static Type read(ArgReader &reader) { return reader.Reader(); }    \
  };
MORVEK_MESSAGE_ITEM(bool, getBool, readBool)
MORVEK_MESSAGE_ITEM(qint8, getInt8, readInt8)
MORVEK_MESSAGE_ITEM(qint16, getInt16, readInt16)
MORVEK_MESSAGE_ITEM(quint16, getUInt16, readUInt16)
MORVEK_MESSAGE_ITEM(qint32, getInt32, readInt32)
MORVEK_MESSAGE_ITEM(quint32, getUInt32, readUInt32)
MORVEK_MESSAGE_ITEM(qint64, getInt64, readInt64)
MORVEK_MESSAGE_ITEM(double, getDouble, readDouble)
MORVEK_MESSAGE_ITEM(QList<qint8>, getInt8List, readInt8List)
MORVEK_MESSAGE_ITEM(QList<qint16>, getInt16List, readInt16List)
MORVEK_MESSAGE_ITEM(QList<qint64>, getInt64List, readInt64List)
MORVEK_MESSAGE_ITEM(QByteArray, getByteArray, readByteArray)
MORVEK_MESSAGE_ITEM(QString, getString, readString)
MORVEK_MESSAGE_ITEM(QStringList, getStringList, readStringList)
MORVEK_MESSAGE_ITEM(QSize, getSize, readSize)
#undef MORVEK_MESSAGE_ITEM

template <typename T>
T MessageArgsReader::read() {
  const T value = Item<T>::read(m_reader);
  if (!m_reader.hasError()) {
    ++m_position;
  }
  return value;
}

template <typename T>
T MessageArgsReader::readOptional(OptionalItemTest test, const T &fallback) {
  return hasOptional(test) ? read<T>() : fallback;
}

template <typename T>
T MessageArgsReader::readTolerant(const T &fallback) {
  T probe{};
  if (hasError() || !Item<T>::get(m_args, m_position, &probe)) {
    return fallback;
  }
  return read<T>();
}

}  // namespace client_server_protocol
