/*
 * Every read checks bytesAvailable() first, then decodes at the shared position and moves it by
 * the field's width. With 10 bytes, tryReadInt16() leaves 8, just enough for one tryReadInt64().
 * The append functions write fields in the same byte order.
 */
#include "ByteArrayReader.h"

#include "impl/LittleEndian.h"

using qtaux_core_base_impl::appendLittleEndian;
using qtaux_core_base_impl::readLittleEndian;

ByteArrayReader::ByteArrayReader(const QByteArray *bytes) : m_bytes(bytes) {}

qint64 ByteArrayReader::bytesAvailable() const {
  const qint64 available = m_bytes->size() - m_position;
  return available < 0 ? 0 : available;
}

quint16 ByteArrayReader::readUInt16() {
  if (bytesAvailable() < 2) {
    // A stored 0 looks the same as too few bytes; a caller that must tell them apart checks
    // bytesAvailable() beforehand.
    return 0;
  }
  const quint16 value = readLittleEndian<quint16>(m_bytes->constData() + m_position);
  m_position += 2;
  return value;
}

qint64 ByteArrayReader::readInt64() {
  qint64 value = 0;
  // The result can be ignored because value stays 0 on failure.
  tryReadInt64(&value);
  return value;
}

bool ByteArrayReader::tryReadInt16(qint16 *out) {
  if (bytesAvailable() < 2) {
    return false;
  }
  *out = readLittleEndian<qint16>(m_bytes->constData() + m_position);
  m_position += 2;
  return true;
}

bool ByteArrayReader::tryReadInt64(qint64 *out) {
  if (bytesAvailable() < 8) {
    return false;
  }
  *out = readLittleEndian<qint64>(m_bytes->constData() + m_position);
  m_position += 8;
  return true;
}

QByteArray ByteArrayReader::readRest() {
  QByteArray rest = bytesAvailable() > 0 ? m_bytes->mid(m_position) : QByteArray();
  // The position moves to the end, so a second call returns an empty array.
  m_position = m_bytes->size();
  return rest;
}

void appendInt8(QByteArray &bytes, qint8 value) {
  bytes.append(static_cast<char>(value));
}

void appendInt16(QByteArray &bytes, qint16 value) {
  appendLittleEndian(bytes, value);
}

void appendInt64(QByteArray &bytes, qint64 value) {
  appendLittleEndian(bytes, value);
}
