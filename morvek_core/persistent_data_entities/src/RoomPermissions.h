#pragma once

#include <QByteArray>
#include <QString>

#include "PermissionState.h"

// The 25 permission flags that decide what a user may do inside a room: the basic permissions
// of public and of private rooms, a room's specific permissions, a member's personal ones and
// the effective result. A plain value; members in key order 1 to 25.
class RoomPermissions {
 public:
  // Every flag Inherited.
  RoomPermissions() = default;
  // The 25 states in key order.
  RoomPermissions(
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
      PermissionState uiCanSeeUserPresenceStatuses);

  static const RoomPermissions &allDenied();
  static const RoomPermissions &allGranted();

  // The flag for sending into a discussion or into the main thread.
  PermissionState canSendTextMessages(bool inDiscussion) const;

  // Writes all 25 flags of *out (a missing key or another item type gives Inherited). Bytes
  // that are no ArgMap log "ArgMap::fromByteArray failed", give false and leave *out as it was.
  static bool fromByteArray(const QByteArray &bytes, RoomPermissions *out);
  // Never fails: unreadable bytes give every flag Inherited.
  static RoomPermissions valueFromByteArray(const QByteArray &bytes);
  // An ArgMap of keys 1 to 25, each an Int8 holding the state's number.
  QByteArray toByteArray() const;

  // Each flag as its state's number (0, 1 or 2), not its name.
  QString toString() const;

  bool operator==(const RoomPermissions &other) const = default;

  // The members in key order, for code that treats every flag alike.
  static constexpr int kFlagCount = 25;
  static PermissionState RoomPermissions::*const kFlags[kFlagCount];

  PermissionState m_canSendTextMessagesInMainThread = PermissionState::Inherited;
  PermissionState m_canSendTextMessagesInDiscussion = PermissionState::Inherited;
  PermissionState m_canEditOrDeleteOwnTextMessagesInMainThread = PermissionState::Inherited;
  PermissionState m_canEditOrDeleteOwnTextMessagesInDiscussion = PermissionState::Inherited;
  PermissionState m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread =
      PermissionState::Inherited;
  PermissionState m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion =
      PermissionState::Inherited;
  PermissionState m_canSendFilesIntoRoomInMainThread = PermissionState::Inherited;
  PermissionState m_canSendFilesIntoRoomInDiscussion = PermissionState::Inherited;
  PermissionState m_canReactToTextMessagesWithEmojiInMainThread = PermissionState::Inherited;
  PermissionState m_canReactToTextMessagesWithEmojiInDiscussion = PermissionState::Inherited;
  PermissionState m_canChangePropertiesOfUnrelatedIssues = PermissionState::Inherited;
  PermissionState m_canRecordMeetings = PermissionState::Inherited;
  PermissionState m_canUseIntercom = PermissionState::Inherited;
  PermissionState m_canIntercomListen = PermissionState::Inherited;
  PermissionState m_canIntercomTalk = PermissionState::Inherited;
  PermissionState m_canIntercomWatchVideo = PermissionState::Inherited;
  PermissionState m_canIntercomStreamVideo = PermissionState::Inherited;
  PermissionState m_canShareScreen = PermissionState::Inherited;
  PermissionState m_canSendNudge = PermissionState::Inherited;
  PermissionState m_uiCanSeeWhoReadTextMessageInMainThread = PermissionState::Inherited;
  PermissionState m_uiCanSeeWhoReadTextMessageInDiscussion = PermissionState::Inherited;
  PermissionState m_uiCanSeeRoomSidebar = PermissionState::Inherited;
  PermissionState m_canCreateIssues = PermissionState::Inherited;
  PermissionState m_canCreateMeetings = PermissionState::Inherited;
  PermissionState m_uiCanSeeUserPresenceStatuses = PermissionState::Inherited;
};
