#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"

namespace client_server_protocol_impl {

// The id-list form: each id as 8 little-endian bytes, ascending, with no count and no tag.
QByteArray entityIdListToByteArray(const FlatSet<qint64> &ids);
// Reads the whole 8-byte records and ignores a shorter remainder; never fails.
FlatSet<qint64> entityIdListFromByteArray(const QByteArray &bytes);

// "{3:a1b2, 7:c3d4}": room id and checksum in lower-case hexadecimal.
QString roomIdToChecksumMapToString(const QMap<qint64, QByteArray> &map);

}  // namespace client_server_protocol_impl
