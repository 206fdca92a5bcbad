#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace client_server_protocol {

// The most ids that one list of a request may hold. A longer list makes the request malformed
// (null from fromArgs, the "Wrong args:" line), so no request costs more than this many
// look-ups per list.
inline constexpr qsizetype kMaxRequestIdListSize = 10000;

// Whether any of the id lists is longer than the cap.
template <typename... Lists>
bool isAnyOverIdListCap(const Lists &...lists) {
  return ((lists.size() > kMaxRequestIdListSize) || ...);
}

// The same for the 8-byte form of an id list, counting whole records only.
inline bool isByteFormOverIdListCap(const QByteArray &idBytes) {
  return idBytes.size() / qsizetype(sizeof(qint64)) > kMaxRequestIdListSize;
}

}  // namespace client_server_protocol
