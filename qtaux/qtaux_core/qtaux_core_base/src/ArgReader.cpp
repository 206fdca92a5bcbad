/*
 * Steps through an ArgList with one index that all typed reads share. Each public read passes the
 * matching ArgList getter and a failure value to the read() template, which checks the sticky
 * error, fetches the item and advances. The constructors differ only in ownership: one parses
 * bytes into a list of its own, the other borrows the caller's.
 */
#include "ArgReader.h"

ArgReader::ArgReader(const QByteArray &bytes)
    : m_ownArgs(std::make_unique<ArgList>()), m_args(m_ownArgs.get()) {
  if (!ArgList::fromByteArray(bytes, m_ownArgs.get())) {
    m_errorText = QStringLiteral("Cannot create ArgList from QByteArray");
  }
}

ArgReader::ArgReader(const ArgList &args) : m_args(&args) {}

ArgReader::~ArgReader() = default;

bool ArgReader::hasNext() const {
  // The error test ends a loop on hasNext() after a failed read, which leaves the index in place
  // and would otherwise repeat forever.
  return m_nextIndex >= 0 && m_nextIndex < m_args->count() && !hasError();
}

template <typename T>
T ArgReader::read(bool (ArgList::*getter)(qsizetype, T *) const, const char *typeText,
                  T failureValue) {
  if (hasError()) {
    return failureValue;
  }
  T value = failureValue;
  if (!(m_args->*getter)(m_nextIndex, &value)) {
    m_errorText = QStringLiteral("Cannot read %1 by index %2")
                      .arg(QLatin1StringView(typeText))
                      .arg(m_nextIndex);
    return failureValue;
  }
  // Advances only on success, so after a failure the index still names the item in the error text.
  ++m_nextIndex;
  return value;
}

bool ArgReader::readBool() {
  return read(&ArgList::getBool, "bool", false);
}

qint8 ArgReader::readInt8() {
  // The explicit type is needed because the literal 0 is an int and would conflict with qint8 in
  // deduction.
  return read<qint8>(&ArgList::getInt8, "qint8", 0);
}

qint16 ArgReader::readInt16() {
  return read<qint16>(&ArgList::getInt16, "qint16", 0);
}

quint16 ArgReader::readUInt16() {
  return read<quint16>(&ArgList::getUInt16, "quint16", 0);
}

qint32 ArgReader::readInt32() {
  return read<qint32>(&ArgList::getInt32, "qint32", 0);
}

quint32 ArgReader::readUInt32() {
  return read<quint32>(&ArgList::getUInt32, "quint32", 0);
}

qint64 ArgReader::readInt64() {
  return read<qint64>(&ArgList::getInt64, "qint64", 0);
}

double ArgReader::readDouble() {
  return read(&ArgList::getDouble, "double", 0.0);
}

QList<qint8> ArgReader::readInt8List() {
  return read(&ArgList::getInt8List, "QList<qint8>", QList<qint8>());
}

QList<qint16> ArgReader::readInt16List() {
  return read(&ArgList::getInt16List, "QList<qint16>", QList<qint16>());
}

QList<qint64> ArgReader::readInt64List() {
  return read(&ArgList::getInt64List, "QList<qint64>", QList<qint64>());
}

QByteArray ArgReader::readByteArray() {
  return read(&ArgList::getByteArray, "QByteArray", QByteArray());
}

QString ArgReader::readString() {
  return read(&ArgList::getString, "QString", QString());
}

QStringList ArgReader::readStringList() {
  return read(&ArgList::getStringList, "QStringList", QStringList());
}

QSize ArgReader::readSize() {
  return read(&ArgList::getSize, "QSize", QSize());
}

QString ArgReader::toString() const {
  return QLatin1StringView("ArgReader[m_args=") + m_args->toString() +
         (m_ownArgs ? m_ownArgs->toString() : QStringLiteral("nullptr")) +
         QLatin1StringView(", m_nextIndex=") + QString::number(m_nextIndex) +
         QLatin1StringView(", m_errorText=") + m_errorText + QLatin1Char(']');
}
