/*
 * Packs id sets into bare 8-byte records and unpacks them again, and prints room checksums as
 * text. Since the records carry no count, the number of ids follows from the byte length alone.
 */
#include "impl/EntitySyncForms.h"

#include <QList>
#include <QStringList>
#include <QtEndian>

namespace client_server_protocol_impl {

namespace {
constexpr qsizetype kIdSize = 8;
}  // namespace

QByteArray entityIdListToByteArray(const FlatSet<qint64> &ids) {
  QByteArray bytes(ids.size() * kIdSize, Qt::Uninitialized);
  char *out = bytes.data();
  for (const qint64 id : ids) {
    // The fixed byte order makes the form the same on each platform: 258 becomes 02 01 and six
    // zero bytes.
    qToLittleEndian<qint64>(id, out);
    out += kIdSize;
  }
  return bytes;
}

FlatSet<qint64> entityIdListFromByteArray(const QByteArray &bytes) {
  // 20 bytes give 2 ids, and the last 4 bytes are dropped.
  const qsizetype count = bytes.size() / kIdSize;
  QList<qint64> ids;
  ids.reserve(count);
  for (qsizetype i = 0; i < count; ++i) {
    ids.append(qFromLittleEndian<qint64>(bytes.constData() + i * kIdSize));
  }
  return FlatSet<qint64>(ids);
}

QString roomIdToChecksumMapToString(const QMap<qint64, QByteArray> &map) {
  QStringList entries;
  entries.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    entries.append(QString::number(it.key()) + u':' + QString::fromLatin1(it.value().toHex()));
  }
  return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}

}  // namespace client_server_protocol_impl
