/*
 * Holds seven rights and converts them to and from bytes, mostly by looping over one array of
 * member pointers rather than naming each right. Reading tries the older form first and the keyed
 * map second, while writing knows only the keyed map, so a value read from the older form is saved
 * in the current one. A new right needs a member, a constructor parameter, an entry in both
 * arrays, a higher kFlagCount and one more argument in filledWith.
 */
#include "GlobalPermissions.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgMap.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"
#include "impl/PermissionFlagsMap.h"

// The order is the key order, and the reading and writing helpers are handed no other list of
// keys, so entries must not be rearranged.
PermissionState GlobalPermissions::*const GlobalPermissions::kFlags[kFlagCount] = {
    &GlobalPermissions::m_canCreatePrivateRoom,
    &GlobalPermissions::m_canCreatePublicRoom,
    &GlobalPermissions::m_canSeeOtherUsersPropertiesPersonalDetails,
    &GlobalPermissions::m_canChangePassword,
    &GlobalPermissions::m_uiCanSeeTaskBoard,
    &GlobalPermissions::m_uiCanSeeMeetingBoard,
    &GlobalPermissions::m_canRenewWebApiAccessToken,
};

namespace {

// Paired with kFlags by index in toString, so both arrays must keep the same order.
const char *const kFlagNames[GlobalPermissions::kFlagCount] = {
    "m_canCreatePrivateRoom.name()",
    "m_canCreatePublicRoom.name()",
    "m_canSeeOtherUsersPropertiesPersonalDetails.name()",
    "m_canChangePassword.name()",
    "m_uiCanSeeTaskBoard.name()",
    "m_uiCanSeeMeetingBoard.name()",
    "m_canRenewWebApiAccessToken.name()",
};

GlobalPermissions filledWith(PermissionState state) {
  return GlobalPermissions(state, state, state, state, state, state, state);
}

}  // namespace

GlobalPermissions::GlobalPermissions(PermissionState canCreatePrivateRoom,
                                     PermissionState canCreatePublicRoom,
                                     PermissionState canSeeOtherUsersPropertiesPersonalDetails,
                                     PermissionState canChangePassword,
                                     PermissionState uiCanSeeTaskBoard,
                                     PermissionState uiCanSeeMeetingBoard,
                                     PermissionState canRenewWebApiAccessToken)
    : m_canCreatePrivateRoom(canCreatePrivateRoom),
      m_canCreatePublicRoom(canCreatePublicRoom),
      m_canSeeOtherUsersPropertiesPersonalDetails(canSeeOtherUsersPropertiesPersonalDetails),
      m_canChangePassword(canChangePassword),
      m_uiCanSeeTaskBoard(uiCanSeeTaskBoard),
      m_uiCanSeeMeetingBoard(uiCanSeeMeetingBoard),
      m_canRenewWebApiAccessToken(canRenewWebApiAccessToken) {}

const GlobalPermissions &GlobalPermissions::allDenied() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const GlobalPermissions value = filledWith(PermissionState::Denied);
  return value;
}

const GlobalPermissions &GlobalPermissions::allGranted() {
  static const GlobalPermissions value = filledWith(PermissionState::Granted);
  return value;
}

bool GlobalPermissions::fromLegacyByteArray(const QByteArray &bytes, GlobalPermissions *out) {
  ArgList args;
  bool canCreatePrivateRoom = false;
  bool canCreatePublicRoom = false;
  // All checks come before the first write to *out, so a failed attempt leaves it untouched for
  // the next reader. Items after the second aren't looked at.
  if (!ArgList::fromByteArray(bytes, &args) || !args.getBool(0, &canCreatePrivateRoom) ||
      !args.getBool(1, &canCreatePublicRoom)) {
    return false;
  }
  // The older form knew only the two room rights; everything added later was allowed.
  *out = allGranted();
  // Overrides the two rights that the older form does carry: true and false give Granted for
  // private rooms, Denied for public ones, and the other five stay Granted.
  out->m_canCreatePrivateRoom =
      canCreatePrivateRoom ? PermissionState::Granted : PermissionState::Denied;
  out->m_canCreatePublicRoom =
      canCreatePublicRoom ? PermissionState::Granted : PermissionState::Denied;
  return true;
}

bool GlobalPermissions::fromByteArray(const QByteArray &bytes, GlobalPermissions *out) {
  // A current form never passes as the older one: its first item is an Int16 key.
  if (fromLegacyByteArray(bytes, out)) {
    return true;
  }
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    // Logged only once both forms have failed; the older reader stays silent because its failure
    // is normal for current bytes.
    logArgMapFailed();
    return false;
  }
  // *out is handed over as the caller left it, with no reset to Inherited before.
  readPermissionFlags(map, kFlags, out);
  return true;
}

GlobalPermissions GlobalPermissions::valueFromByteArray(const QByteArray &bytes) {
  GlobalPermissions value;
  // The result can be ignored, since a failure leaves the value as it was constructed, with every
  // member Inherited.
  fromByteArray(bytes, &value);
  return value;
}

QByteArray GlobalPermissions::toByteArray() const {
  return writePermissionFlags(*this, kFlags);
}

QString GlobalPermissions::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("GlobalPermissions::toString")));
  for (int i = 0; i < kFlagCount; ++i) {
    builder.add(QLatin1StringView(kFlagNames[i]), (this->*kFlags[i]).name());
  }
  return builder.toString();
}
