#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QtEndian>

#include "ArgList.h"
#include "core/NetworkMessageType.h"

// Message bodies and frames written by hand for the message tables.

inline void addItem(ArgList &args, bool value) { args.addBool(value); }
inline void addItem(ArgList &args, qint8 value) { args.addInt8(value); }
inline void addItem(ArgList &args, qint16 value) { args.addInt16(value); }
inline void addItem(ArgList &args, qint32 value) { args.addInt32(value); }
inline void addItem(ArgList &args, qint64 value) { args.addInt64(value); }
inline void addItem(ArgList &args, const QList<qint16> &value) { args.addInt16List(value); }
inline void addItem(ArgList &args, const QList<qint64> &value) { args.addInt64List(value); }
inline void addItem(ArgList &args, const QByteArray &value) { args.addByteArray(value); }
inline void addItem(ArgList &args, const QString &value) { args.addString(value); }
inline void addItem(ArgList &args, const QSize &value) { args.addSize(value); }

// A body with one item per value, its type chosen by the value's C++ type (qint32 an Int32, and
// so on): argsOf(3, qint64(5), QByteArray()).
template <typename... T>
ArgList argsOf(const T &...values) {
  ArgList args;
  (addItem(args, values), ...);
  return args;
}

// The uncompressed bytes of a message: the 16-bit little-endian type id, then the body.
inline QByteArray messageBytes(int typeId, const ArgList &body) {
  QByteArray bytes(2, '\0');
  qToLittleEndian<quint16>(static_cast<quint16>(typeId), bytes.data());
  return bytes + body.toByteArray();
}

inline QByteArray messageBytes(client_server_protocol::NetworkMessageType type,
                               const ArgList &body) {
  return messageBytes(type.toInt(), body);
}
