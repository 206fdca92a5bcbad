#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// An ordered list of typed items with a compact binary form: the items' encodings back to
// back, each a one-byte type tag followed by its payload. A copy is cheap (both members are
// implicitly shared). Every list holds a valid encoding: it is built only by the writers or by
// a successful fromByteArray.
class ArgList {
 public:
  ArgList() = default;

  void addBool(bool value);
  void addInt8(qint8 value);
  void addInt16(qint16 value);
  void addUInt16(quint16 value);
  void addInt32(qint32 value);
  void addUInt32(quint32 value);
  void addInt64(qint64 value);
  void addDouble(double value);
  void addInt8List(const QList<qint8> &value);
  void addInt16List(const QList<qint16> &value);
  void addInt64List(const QList<qint64> &value);
  void addArgList(const ArgList &value);
  void addByteArray(const QByteArray &value);
  void addString(const QString &value);
  void addStringList(const QStringList &value);
  void addSize(const QSize &value);

  // Checks and indexes the bytes in one pass. On success *out shares the input bytes (no copy);
  // on failure false is returned and *out is left as it was. Nested lists are checked without
  // recursion, so any depth that fits in the input is accepted.
  static bool fromByteArray(const QByteArray &bytes, ArgList *out);

  qsizetype count() const { return m_offsets.size(); }
  QByteArray toByteArray() const { return m_bytes; }

  // Each getter is true and sets *out only when the index names an item of exactly its type;
  // otherwise false and *out untouched.
  bool getBool(qsizetype index, bool *out) const;
  bool getInt8(qsizetype index, qint8 *out) const;
  bool getInt16(qsizetype index, qint16 *out) const;
  bool getUInt16(qsizetype index, quint16 *out) const;
  bool getInt32(qsizetype index, qint32 *out) const;
  bool getUInt32(qsizetype index, quint32 *out) const;
  bool getInt64(qsizetype index, qint64 *out) const;
  bool getDouble(qsizetype index, double *out) const;
  bool getInt8List(qsizetype index, QList<qint8> *out) const;
  bool getInt16List(qsizetype index, QList<qint16> *out) const;
  bool getUInt16List(qsizetype index, QList<quint16> *out) const;
  bool getInt64List(qsizetype index, QList<qint64> *out) const;
  // A ByteArray or nested list that is the last item and most of the bytes shares them.
  bool getArgList(qsizetype index, ArgList *out) const;
  bool getByteArray(qsizetype index, QByteArray *out) const;
  bool getString(qsizetype index, QString *out) const;
  bool getStringList(qsizetype index, QStringList *out) const;
  bool getSize(qsizetype index, QSize *out) const;

  bool removeAt(qsizetype index);
  bool removeLast();
  void clear();

  // For log messages, e.g. ArgList[Int32:5, String[abc]]. Nested lists are printed without
  // recursion.
  QString toString() const;
  // The same text with every String and ByteArray item, nested ones and the texts of a StringList
  // included, shown as its type and byte length only: ArgList[Int32:5, String(3)]. For lists
  // that may hold a password, key or code, whichever item it is.
  QString toMaskedString() const;

 private:
  // Start of the payload of item index when it has exactly the given tag, else -1.
  qint64 payloadOf(qsizetype index, qint8 tag) const;
  template <typename T>
  bool get(qsizetype index, qint8 tag, T *out) const;
  void beginItem(qint8 tag);
  QString text(bool masked) const;

  QList<qint64> m_offsets;
  QByteArray m_bytes;
};
