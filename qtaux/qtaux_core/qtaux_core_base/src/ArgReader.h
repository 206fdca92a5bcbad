#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "ArgList.h"

// Reads the items of an ArgList in the order a writer added them. The first failure is kept
// as a sticky error text, so a decoder can read all its fields and test hasError() once.
// A borrowed list must outlive the reader.
class ArgReader {
 public:
  explicit ArgReader(const QByteArray &bytes);
  explicit ArgReader(const ArgList &args);
  ~ArgReader();
  ArgReader(const ArgReader &) = delete;
  ArgReader &operator=(const ArgReader &) = delete;

  bool hasError() const { return !m_errorText.isEmpty(); }
  bool hasNext() const;
  QString errorText() const { return m_errorText; }

  bool readBool();
  qint8 readInt8();
  qint16 readInt16();
  quint16 readUInt16();
  qint32 readInt32();
  quint32 readUInt32();
  qint64 readInt64();
  double readDouble();
  QList<qint8> readInt8List();
  QList<qint16> readInt16List();
  QList<qint64> readInt64List();
  QByteArray readByteArray();
  QString readString();
  QStringList readStringList();
  QSize readSize();

  QString toString() const;

 private:
  template <typename T>
  T read(bool (ArgList::*getter)(qsizetype, T *) const, const char *typeText, T failureValue);

  std::unique_ptr<ArgList> m_ownArgs;
  const ArgList *m_args;
  qint32 m_nextIndex = 0;
  QString m_errorText;
};
