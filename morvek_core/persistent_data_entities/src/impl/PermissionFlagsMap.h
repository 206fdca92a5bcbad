#pragma once

#include <cstddef>

#include "ArgMap.h"
#include "PermissionState.h"

// The stored form the permission sets share: key i + 1 holds flag i as the Int8 of its
// PermissionState number. A missing key, or one of another type, reads as Inherited.
template <typename Flags, std::size_t N>
void readPermissionFlags(const ArgMap &map, PermissionState Flags::*const (&flags)[N],
                         Flags *out) {
  for (std::size_t i = 0; i < N; ++i) {
    const qint16 key = static_cast<qint16>(i + 1);
    out->*flags[i] = PermissionState::fromInt(map.valueInt8(key, PermissionState::Inherited));
  }
}

template <typename Flags, std::size_t N>
QByteArray writePermissionFlags(const Flags &value, PermissionState Flags::*const (&flags)[N]) {
  ArgMap map;
  for (std::size_t i = 0; i < N; ++i) {
    map.insertInt8(static_cast<qint16>(i + 1), static_cast<qint8>((value.*flags[i]).toInt()));
  }
  return map.toByteArray();
}
