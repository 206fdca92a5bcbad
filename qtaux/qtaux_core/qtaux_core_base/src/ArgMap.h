#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "ArgList.h"

// Maps 16-bit keys to one typed value each; the stored form of property records. A missing
// key and a key holding another type read alike: try-get is false, value gives the default.
class ArgMap {
 public:
  ArgMap() = default;

  // On failure *out keeps its previous content; no partial map is produced. On success *out
  // shares the input bytes, as a parsed ArgList does (no copy).
  static bool fromByteArray(const QByteArray &bytes, ArgMap *out);
  QByteArray toByteArray() const;

  void insertBool(qint16 key, bool value);
  void insertInt8(qint16 key, qint8 value);
  void insertInt32(qint16 key, qint32 value);
  void insertInt64(qint16 key, qint64 value);
  void insertInt64List(qint16 key, const QList<qint64> &value);
  void insertByteArray(qint16 key, const QByteArray &value);
  void insertString(qint16 key, const QString &value);
  void insertStringList(qint16 key, const QStringList &value);

  bool tryGetBool(qint16 key, bool *out) const;
  bool tryGetInt8(qint16 key, qint8 *out) const;
  bool tryGetInt32(qint16 key, qint32 *out) const;
  bool tryGetInt64(qint16 key, qint64 *out) const;
  bool tryGetInt64List(qint16 key, QList<qint64> *out) const;
  bool tryGetByteArray(qint16 key, QByteArray *out) const;
  bool tryGetString(qint16 key, QString *out) const;
  bool tryGetStringList(qint16 key, QStringList *out) const;

  bool valueBool(qint16 key, bool defaultValue) const;
  qint8 valueInt8(qint16 key, qint8 defaultValue) const;
  qint32 valueInt32(qint16 key, qint32 defaultValue) const;
  qint64 valueInt64(qint16 key, qint64 defaultValue) const;
  QList<qint64> valueInt64List(qint16 key, const QList<qint64> &defaultValue) const;
  QByteArray valueByteArray(qint16 key, const QByteArray &defaultValue) const;
  QString valueString(qint16 key, const QString &defaultValue) const;
  QStringList valueStringList(qint16 key, const QStringList &defaultValue) const;

 private:
  // A key and where its one item (tag and payload) lies in m_bytes.
  struct Entry {
    qint16 key;
    qint32 length;
    qsizetype offset;
  };

  // Index of the first entry whose key is not below key.
  qsizetype lowerBound(qint16 key) const;
  const Entry *find(qint16 key) const;
  void insertItem(qint16 key, const ArgList &item);
  template <typename T>
  bool tryGet(qint16 key, qint8 tag, T *out) const;

  // A parsed map shares its input here and points into it; inserted items are appended.
  QByteArray m_bytes;
  // Ascending keys, each once.
  QList<Entry> m_entries;
};
