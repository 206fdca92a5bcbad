#pragma once

#include <QByteArray>
#include <QtGlobal>

// A little-endian cursor over a byte array that is read field by field. The byte array is
// borrowed: it must outlive the reader and must not change while being read. A read that does
// not find enough bytes reads nothing and leaves the position where it was.
class ByteArrayReader {
 public:
  explicit ByteArrayReader(const QByteArray *bytes);

  qint64 bytesAvailable() const;
  quint16 readUInt16();
  qint64 readInt64();
  bool tryReadInt16(qint16 *out);
  bool tryReadInt64(qint64 *out);
  QByteArray readRest();

 private:
  const QByteArray *m_bytes;
  qint64 m_position = 0;
};

// The writers of the same field-by-field byte arrays: 1, 2 and 8 bytes, little-endian.
void appendInt8(QByteArray &bytes, qint8 value);
void appendInt16(QByteArray &bytes, qint16 value);
void appendInt64(QByteArray &bytes, qint64 value);
