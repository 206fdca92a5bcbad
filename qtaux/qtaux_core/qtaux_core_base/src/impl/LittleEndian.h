#pragma once

#include <QByteArray>
#include <QtEndian>

namespace qtaux_core_base_impl {

template <typename T>
void appendLittleEndian(QByteArray &bytes, T value) {
  char raw[sizeof(T)];
  qToLittleEndian(value, raw);
  bytes.append(raw, sizeof(T));
}

// The caller has checked that sizeof(T) bytes are there.
template <typename T>
T readLittleEndian(const char *data) {
  return qFromLittleEndian<T>(data);
}

}  // namespace qtaux_core_base_impl
