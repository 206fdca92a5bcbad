/*
 * Implements a set of permission flags as a plain value whose filling, reading, writing and
 * printing walk one table of member pointers instead of naming each flag. The table fixes the key
 * order, and the printed names are matched to it by index. Reading first parses the bytes into an
 * ArgMap and touches the target only when that succeeds; writing hands the same table to the
 * shared helper, so both directions agree on which flag has which key.
 */
#include "RoomPermissions.h"

#include <QDebug>

#include "ArgMap.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"
#include "impl/PermissionFlagsMap.h"

// Index i stands for key i + 1: m_canUseIntercom at index 12 is key 13. Moving an entry changes
// the meaning of bytes already stored, so new flags go at the end, together with kFlagCount,
// kFlagNames, the member and the constructor. Raising kFlagCount without adding an entry still
// compiles and leaves a null member pointer that the loops would follow. The entries are constant
// expressions, so the table is ready before any dynamic initialization runs.
PermissionState RoomPermissions::*const RoomPermissions::kFlags[kFlagCount] = {
    &RoomPermissions::m_canSendTextMessagesInMainThread,
    &RoomPermissions::m_canSendTextMessagesInDiscussion,
    &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread,
    &RoomPermissions::m_canEditOrDeleteOwnTextMessagesInDiscussion,
    &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
    &RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
    &RoomPermissions::m_canSendFilesIntoRoomInMainThread,
    &RoomPermissions::m_canSendFilesIntoRoomInDiscussion,
    &RoomPermissions::m_canReactToTextMessagesWithEmojiInMainThread,
    &RoomPermissions::m_canReactToTextMessagesWithEmojiInDiscussion,
    &RoomPermissions::m_canChangePropertiesOfUnrelatedIssues,
    &RoomPermissions::m_canRecordMeetings,
    &RoomPermissions::m_canUseIntercom,
    &RoomPermissions::m_canIntercomListen,
    &RoomPermissions::m_canIntercomTalk,
    &RoomPermissions::m_canIntercomWatchVideo,
    &RoomPermissions::m_canIntercomStreamVideo,
    &RoomPermissions::m_canShareScreen,
    &RoomPermissions::m_canSendNudge,
    &RoomPermissions::m_uiCanSeeWhoReadTextMessageInMainThread,
    &RoomPermissions::m_uiCanSeeWhoReadTextMessageInDiscussion,
    &RoomPermissions::m_uiCanSeeRoomSidebar,
    &RoomPermissions::m_canCreateIssues,
    &RoomPermissions::m_canCreateMeetings,
    &RoomPermissions::m_uiCanSeeUserPresenceStatuses,
};

namespace {

// Parallel to kFlags: entry 17 here, m_canShareScreen, must name the member at kFlags[17]. The
// compiler checks neither the order nor a missing entry, which would be a null pointer handed to
// toString.
const char *const kFlagNames[RoomPermissions::kFlagCount] = {
    "m_canSendTextMessagesInMainThread",
    "m_canSendTextMessagesInDiscussion",
    "m_canEditOrDeleteOwnTextMessagesInMainThread",
    "m_canEditOrDeleteOwnTextMessagesInDiscussion",
    "m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread",
    "m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion",
    "m_canSendFilesIntoRoomInMainThread",
    "m_canSendFilesIntoRoomInDiscussion",
    "m_canReactToTextMessagesWithEmojiInMainThread",
    "m_canReactToTextMessagesWithEmojiInDiscussion",
    "m_canChangePropertiesOfUnrelatedIssues",
    "m_canRecordMeetings",
    "m_canUseIntercom",
    "m_canIntercomListen",
    "m_canIntercomTalk",
    "m_canIntercomWatchVideo",
    "m_canIntercomStreamVideo",
    "m_canShareScreen",
    "m_canSendNudge",
    "m_uiCanSeeWhoReadTextMessageInMainThread",
    "m_uiCanSeeWhoReadTextMessageInDiscussion",
    "m_uiCanSeeRoomSidebar",
    "m_canCreateIssues",
    "m_canCreateMeetings",
    "m_uiCanSeeUserPresenceStatuses",
};

RoomPermissions filledWith(PermissionState state) {
  RoomPermissions value;
  // Going through kFlags means that a flag added to the table is also covered by allDenied and
  // allGranted; a member left out of it would stay Inherited in both.
  for (PermissionState RoomPermissions::*flag : RoomPermissions::kFlags) {
    value.*flag = state;
  }
  return value;
}

}  // namespace

// All parameters have the same type, so two swapped arguments compile without a word and set the
// wrong flags. Keep the parameters, the initializers and the member declarations in the same
// order, so that a call can be checked against the key order.
RoomPermissions::RoomPermissions(
    PermissionState canSendTextMessagesInMainThread,
    PermissionState canSendTextMessagesInDiscussion,
    PermissionState canEditOrDeleteOwnTextMessagesInMainThread,
    PermissionState canEditOrDeleteOwnTextMessagesInDiscussion,
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
    PermissionState canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
    PermissionState canSendFilesIntoRoomInMainThread,
    PermissionState canSendFilesIntoRoomInDiscussion,
    PermissionState canReactToTextMessagesWithEmojiInMainThread,
    PermissionState canReactToTextMessagesWithEmojiInDiscussion,
    PermissionState canChangePropertiesOfUnrelatedIssues,
    PermissionState canRecordMeetings,
    PermissionState canUseIntercom,
    PermissionState canIntercomListen,
    PermissionState canIntercomTalk,
    PermissionState canIntercomWatchVideo,
    PermissionState canIntercomStreamVideo,
    PermissionState canShareScreen,
    PermissionState canSendNudge,
    PermissionState uiCanSeeWhoReadTextMessageInMainThread,
    PermissionState uiCanSeeWhoReadTextMessageInDiscussion,
    PermissionState uiCanSeeRoomSidebar,
    PermissionState canCreateIssues,
    PermissionState canCreateMeetings,
    PermissionState uiCanSeeUserPresenceStatuses)
    : m_canSendTextMessagesInMainThread(canSendTextMessagesInMainThread),
      m_canSendTextMessagesInDiscussion(canSendTextMessagesInDiscussion),
      m_canEditOrDeleteOwnTextMessagesInMainThread(canEditOrDeleteOwnTextMessagesInMainThread),
      m_canEditOrDeleteOwnTextMessagesInDiscussion(canEditOrDeleteOwnTextMessagesInDiscussion),
      m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread(
          canAttachOrDeleteFilesInOwnTextMessagesInMainThread),
      m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion(
          canAttachOrDeleteFilesInOwnTextMessagesInDiscussion),
      m_canSendFilesIntoRoomInMainThread(canSendFilesIntoRoomInMainThread),
      m_canSendFilesIntoRoomInDiscussion(canSendFilesIntoRoomInDiscussion),
      m_canReactToTextMessagesWithEmojiInMainThread(canReactToTextMessagesWithEmojiInMainThread),
      m_canReactToTextMessagesWithEmojiInDiscussion(canReactToTextMessagesWithEmojiInDiscussion),
      m_canChangePropertiesOfUnrelatedIssues(canChangePropertiesOfUnrelatedIssues),
      m_canRecordMeetings(canRecordMeetings),
      m_canUseIntercom(canUseIntercom),
      m_canIntercomListen(canIntercomListen),
      m_canIntercomTalk(canIntercomTalk),
      m_canIntercomWatchVideo(canIntercomWatchVideo),
      m_canIntercomStreamVideo(canIntercomStreamVideo),
      m_canShareScreen(canShareScreen),
      m_canSendNudge(canSendNudge),
      m_uiCanSeeWhoReadTextMessageInMainThread(uiCanSeeWhoReadTextMessageInMainThread),
      m_uiCanSeeWhoReadTextMessageInDiscussion(uiCanSeeWhoReadTextMessageInDiscussion),
      m_uiCanSeeRoomSidebar(uiCanSeeRoomSidebar),
      m_canCreateIssues(canCreateIssues),
      m_canCreateMeetings(canCreateMeetings),
      m_uiCanSeeUserPresenceStatuses(uiCanSeeUserPresenceStatuses) {}

const RoomPermissions &RoomPermissions::allDenied() {
  // Built once, on the first call, and shared by all callers as a const reference. Copy it to get
  // a variant, such as everything denied but one flag.
  static const RoomPermissions value = filledWith(PermissionState::Denied);
  return value;
}

const RoomPermissions &RoomPermissions::allGranted() {
  static const RoomPermissions value = filledWith(PermissionState::Granted);
  return value;
}

PermissionState RoomPermissions::canSendTextMessages(bool inDiscussion) const {
  // The result may be Inherited, which is no decision yet: the caller still has to resolve it
  // against the layer below or pass a set that is already resolved.
  return inDiscussion ? m_canSendTextMessagesInDiscussion : m_canSendTextMessagesInMainThread;
}

bool RoomPermissions::fromByteArray(const QByteArray &bytes, RoomPermissions *out) {
  // Parsing goes into a local map first, which is why a failure can leave *out as it was.
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    logArgMapFailed();
    return false;
  }
  // From here on the read counts as a success, even if the map lacks some keys. Flags that *out
  // held before are not merged with the new ones.
  readPermissionFlags(map, kFlags, out);
  return true;
}

RoomPermissions RoomPermissions::valueFromByteArray(const QByteArray &bytes) {
  RoomPermissions value;
  // The result can be ignored because value starts with every flag Inherited and a failed read
  // does not touch it. The failure is still logged inside the call.
  fromByteArray(bytes, &value);
  return value;
}

QByteArray RoomPermissions::toByteArray() const {
  // Passes the same table that fromByteArray reads with, so a value written here and read back
  // compares equal.
  return writePermissionFlags(*this, kFlags);
}

QString RoomPermissions::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomPermissions::toString")));
  for (int i = 0; i < kFlagCount; ++i) {
    // The parentheses are needed because a member call binds tighter than the member pointer
    // access. With Denied in the first flag, i = 0 adds m_canSendTextMessagesInMainThread with 0.
    builder.add(QLatin1StringView(kFlagNames[i]), QString::number((this->*kFlags[i]).toInt()));
  }
  return builder.toString();
}
