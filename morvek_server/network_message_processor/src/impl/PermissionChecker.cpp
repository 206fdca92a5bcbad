/*
 * Decides whether a logged-in user may have a message processed. checkPermission picks a case by
 * message type: some types are granted outright, others are handed to a watcher class, and a few
 * need stored data first and have their own method further down. A watcher is built for the one
 * question from the ids in the message, the requester and the engine, and its verdict is returned
 * as it is. Where a list for recorded calls is set, each watcher query is noted in it too. A type
 * without a case is refused.
 */
#include "impl/PermissionChecker.h"

#include <QDebug>

#include "AddUserToPublicRoomPermissionWatcher.h"
#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "AdminActionPermissionWatcher.h"
#include "CanCallPermissionWatcher.h"
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "CanSendNudgePermissionWatcher.h"
#include "ClonePublicRoomPermissionWatcher.h"
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"
#include "CreatePrivateRoomPermissionWatcher.h"
#include "CreatePublicRoomPermissionWatcher.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "DeleteRoomPermissionWatcher.h"
#include "DeleteTextMessagePermissionWatcher.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "MoveAttachmentToAnotherTextMessagePermissionWatcher.h"
#include "ReadRoomContentPermissionWatcher.h"
#include "RemoveUserFromPublicRoomPermissionWatcher.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "SearchUserPermissionWatcher.h"
#include "SetIssuePropertyPermissionWatcher.h"
#include "SetPublicRoomModeratorPermissionWatcher.h"
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "SetUserStatusPermissionWatcher.h"
#include "ShareScreenPermissionWatcher.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UpdateUserProfilePermissionWatcher.h"
#include "UploadAttachmentPermissionWatcher.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "TypingStateBroadcast.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/update/RenameAttachmentRequest.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "call/AcceptCallRequest.h"
#include "call/EndCallRequest.h"
#include "call/StartCallRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "nudge/SendNudgeRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"
#include "text_message/sync/LatestTextMessagesInRoomRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserStatusRequest.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {
namespace {

// A message whose last attachment-less text came this recently still counts as being written.
constexpr qint64 kRecentTextMessageMillis = 15000;

// The cast is not checked at run time, so M must be the class that belongs to the message type of
// the case; a wrong pair is undefined behaviour.
template <typename M>
const M &as(const NetworkMessage &message) {
  return static_cast<const M &>(message);
}

Permission granted() { return Permission(true, QString()); }

// Texts for recorded arguments. For built-in types such as qint64 a template finds only the
// overloads declared above it, so a new one belongs here, before the list version. A plain int
// fits the number and the flag form equally well and does not compile.
QString argumentText(qint64 value) { return QString::number(value); }
QString argumentText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString argumentText(TextMessageType value) { return value.name(); }
QString argumentText(UserStatus value) { return value.name(); }
// Ids 4 and 9 become "[4, 9]", and an empty list becomes "[]".
template <typename T>
QString argumentText(const QList<T> &values) {
  QStringList texts;
  for (const T &value : values) {
    texts.append(argumentText(value));
  }
  return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

}  // namespace

// The engine is borrowed and must outlive the checker. NetworkMessageProcessorImpl makes a new
// checker for each message, so nothing is carried over from one message to the next.
PermissionChecker::PermissionChecker(qint64 requesterUserId, Engine *engine)
    : m_requesterUserId(requesterUserId), m_engine(engine) {}

// Notes which watcher was asked about which arguments, leaving out the requester and the engine,
// which are the same for the whole checker. The name comes from the Qt meta-object, so W needs its
// own Q_OBJECT; without it the name of its base class would be recorded.
template <typename W, typename... Subject>
void PermissionChecker::record(const Subject &...subject) const {
  // Without a list there is nothing to record, and the texts are not even built.
  if (m_recordedCalls != nullptr) {
    m_recordedCalls->append(WatcherCall{QString::fromLatin1(W::staticMetaObject.className()),
                                        {argumentText(subject)...}});
  }
}

// Asks a watcher whose constructor takes the subjects first, then the requester and the engine.
// For attachment 7 and requester 3, UploadAttachmentPermissionWatcher is recorded with the
// argument 7 and built with (7, 3, engine). Watchers with another order cannot go through here;
// their cases build them by hand and call record themselves.
template <typename W, typename... Subject>
Permission PermissionChecker::watch(const Subject &...subject) const {
  record<W>(subject...);
  // The watcher is a temporary that lives for this statement only, so the answer holds for the
  // moment of the call.
  return W(subject..., m_requesterUserId, m_engine).permission();
}

// The case that was chosen is what justifies the cast in as(), so the fields of a message may be
// read only inside the case of its type.
Permission PermissionChecker::checkPermission(const NetworkMessage &message) const {
  using T = NetworkMessageType;
  switch (message.type().value()) {
    // Granted without a look at the requester or the fields, so any narrower rule for these types
    // has to sit in the code that serves them.
    case T::SetUserSessionDiagnosticSettingsRequest:
    case T::PresenceStatusesRequest:
    case T::UserPicturesChecksumRequest:
    case T::UserPictureRequest:
    case T::CameraSnapshotBroadcast:
    case T::TextMessageSummaryChecksumsRequest:
    case T::AttachmentSummaryChecksumsRequest:
    case T::UsersToRoomsChartRequest:
    case T::RoomsByRoomIdsRequest:
    case T::UsersByUserIdsRequest:
    case T::TextMessagesRequest:
    case T::UserIntercomSummariesRequest:
    case T::PingScoresRequest:
    case T::PingTimesRequest:
    case T::LogoutRequest:
    case T::TransmitSvcVideoFrameRequest:
    case T::SvcVideoFrameEventConfirmationCommand:
    case T::RemoteUserInputEvent:
    case T::UserThumbnailsRequest:
    case T::IsUserNameAvailableRequest:
    case T::SetVoIPDeviceTokenRequest:
    case T::SetTextMessagesReadTimestampsRequest:
    case T::SetPushNotificationEncryptionKeyRequest:
    case T::BasicGlobalPermissionsRequest:
    case T::SendInviteRequest:
    case T::AcceptInviteRequest:
    case T::DeclineInviteRequest:
    case T::SetIdleStateRequest:
    case T::SetPresenceStatusRequest:
    case T::SetUserIntercomSummaryRequest:
    case T::BasicPublicRoomPermissionsRequest:
    case T::BasicPrivateRoomPermissionsRequest:
    case T::TransmitVideoFrameRequest:
    case T::TextMessageBundleRequest:
    case T::SetUserPushNotificationOptionsRequest:
    case T::SetClientDeviceTokenRequest:
    case T::FirebaseOptionsRequest:
    case T::RoomPicturesChecksumRequest:
    case T::DeleteUserSessionRequest:
      return granted();

    // The watcher gets no subject, only the requester and the engine, so the user or the setting
    // that such a message names has no part in the verdict.
    case T::CreateUserRequest:
    case T::SetUserNameRequest:
    case T::ServerHealthRequest:
    case T::SimulateServerCrashRequest:
    case T::SetBasicGlobalPermissionsRequest:
    case T::ServerCrashReportsRequest:
    case T::DeleteServerCrashReportsRequest:
    case T::SetBasicPublicRoomPermissionsRequest:
    case T::SetPersonalGlobalPermissionsRequest:
    case T::ForceUserToChangeItsPasswordRequest:
    case T::SetBasicPrivateRoomPermissionsRequest:
    case T::DirectoryServerOptionsRequest:
    case T::SetDirectoryServerOptionsRequest:
    case T::ServerPushNotificationOptionsRequest:
    case T::SetServerPushNotificationOptionsRequest:
    case T::TestPushNotificationRequest:
    case T::SmtpServerOptionsRequest:
    case T::SetSmtpServerOptionsRequest:
    case T::SendTestEmailRequest:
    case T::UserSelfRegistrationOptionsRequest:
    case T::SetUserSelfRegistrationOptionsRequest:
    case T::ImportUsersRequest:
    case T::ClearStorageCacheRequest:
    case T::WebClientOptionsRequest:
    case T::SetWebClientOptionsRequest:
      return watch<AdminActionPermissionWatcher>();

    // Chunks, state, checksum, checksum progress and the thumbnail to be stored all go to the
    // upload watcher with the attachment id; fetching chunks, file info and thumbnails goes to the
    // download watcher.
    case T::AppendAttachmentChunkRequest:
      return watch<UploadAttachmentPermissionWatcher>(
          as<AppendAttachmentChunkRequest>(message).attachmentId());
    case T::AttachmentChunkRequest:
      return watch<DownloadAttachmentPermissionWatcher>(
          as<AttachmentChunkRequest>(message).attachmentId());
    case T::AttachmentChecksumCalculationProgressBroadcast:
      return watch<UploadAttachmentPermissionWatcher>(
          as<AttachmentChecksumCalculationProgressBroadcast>(message).attachmentId());
    // Typing is held to the watcher for writing messages, in its form with a flag after the room.
    // Real messages use the longer form with parent message and type, in
    // createTextMessagePermission.
    case T::TypingStateBroadcast:
      return watch<CreateTextMessagePermissionWatcher>(as<TypingStateBroadcast>(message).roomId(),
                                                       false);
    case T::TextMessagePagesRequest:
      return watch<ReadRoomContentPermissionWatcher>(as<TextMessagePagesRequest>(message).roomId());
    case T::TextMessageIdToLastModifiedRequest:
      return watch<ReadRoomContentPermissionWatcher>(
          as<TextMessageIdToLastModifiedRequest>(message).roomId());
    case T::AttachmentPagesRequest:
      return watch<ReadRoomContentPermissionWatcher>(as<AttachmentPagesRequest>(message).roomId());
    case T::AttachmentIdToLastModifiedRequest:
      return watch<ReadRoomContentPermissionWatcher>(
          as<AttachmentIdToLastModifiedRequest>(message).roomId());
    case T::UpdateAttachmentStateRequest:
      return watch<UploadAttachmentPermissionWatcher>(
          as<UpdateAttachmentStateRequest>(message).attachmentId());
    case T::AttachmentFileInfoRequest:
      return watch<DownloadAttachmentPermissionWatcher>(
          as<AttachmentFileInfoRequest>(message).attachmentId());
    case T::SetUserPasswordRequest:
      return watch<SetUserPasswordPermissionWatcher>(as<SetUserPasswordRequest>(message).userId());
    case T::AttachmentThumbnailRequest:
      return watch<DownloadAttachmentPermissionWatcher>(
          as<AttachmentThumbnailRequest>(message).attachmentId());
    case T::CreateAttachmentRequest:
      return createAttachmentPermission(message);
    // The whole list goes into one watcher, so the request gets one verdict, not one per
    // attachment.
    case T::AttachmentsRequest:
      return watch<DownloadAttachmentPermissionWatcher>(
          as<AttachmentsRequest>(message).attachmentIds().list());
    // Held to the read watcher, while sending frames goes to ShareScreenPermissionWatcher. A user
    // who lost the sharing right meanwhile can thus still announce the end, as long as the read
    // watcher agrees.
    case T::NotifyScreenSharingFinishedCommand:
      return watch<ReadRoomContentPermissionWatcher>(
          as<NotifyScreenSharingFinishedCommand>(message).roomId());
    case T::SetAttachmentThumbnailRequest:
      return watch<UploadAttachmentPermissionWatcher>(
          as<SetAttachmentThumbnailRequest>(message).attachmentId());
    case T::LatestTextMessagesInRoomRequest:
      return watch<ReadRoomContentPermissionWatcher>(
          as<LatestTextMessagesInRoomRequest>(message).roomId());
    // Profile fields and picture share a watcher; password, admin role and status each have their
    // own.
    case T::SetUserProfileFieldsRequest:
      return watch<UpdateUserProfilePermissionWatcher>(
          as<SetUserProfileFieldsRequest>(message).userId());
    case T::SetUserAdminRoleRequest: {
      // The only watcher that takes its flag after the requester.
      const auto &request = as<SetUserAdminRoleRequest>(message);
      // Through watch() the requester would land in the place of the flag. Ids and flags convert
      // into each other silently in C++, so such a swap could compile and judge the wrong values.
      // The record leaves the requester out, as it does elsewhere.
      record<SetUserAdminRolePermissionWatcher>(request.userId(), request.isAdmin());
      return SetUserAdminRolePermissionWatcher(request.userId(), m_requesterUserId,
                                               request.isAdmin(), m_engine)
          .permission();
    }
    case T::SetUserPictureRequest:
      return watch<UpdateUserProfilePermissionWatcher>(as<SetUserPictureRequest>(message).userId());
    case T::SetUserStatusRequest: {
      const auto &request = as<SetUserStatusRequest>(message);
      return watch<SetUserStatusPermissionWatcher>(request.userId(), UserStatus::allValues(),
                                                   request.userStatus());
    }
    case T::CreatePublicRoomRequest:
      return watch<CreatePublicRoomPermissionWatcher>();
    case T::DeleteRoomRequest:
      return watch<DeleteRoomPermissionWatcher>(as<DeleteRoomRequest>(message).roomId());
    // Changes to a room's name, picture, specific and personal permissions, automatic adding,
    // self-adding and self-removal all go to the moderation watcher with the room id.
    case T::RenamePublicRoomRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<RenamePublicRoomRequest>(message).roomId());
    case T::CreatePrivateRoomRequest:
      return watch<CreatePrivateRoomPermissionWatcher>(
          as<CreatePrivateRoomRequest>(message).userId());
    // Archiving, pinning and muting share one watcher, which gets the room but not the value to be
    // set, so that setting and resetting are judged alike.
    case T::SetRoomArchivedRequest:
      return watch<SetRoomPinnedOrArchivedOrMutedPermissionWatcher>(
          as<SetRoomArchivedRequest>(message).roomId());
    case T::RenameAttachmentRequest:
      return watch<RenameOrDeleteAttachmentPermissionWatcher>(
          as<RenameAttachmentRequest>(message).attachmentId());
    case T::DeleteAttachmentRequest:
      return watch<RenameOrDeleteAttachmentPermissionWatcher>(
          as<DeleteAttachmentRequest>(message).attachmentId());
    // Room first, then user, whereas the watchers for adding and removing a member take the user
    // first. Both are plain ids, so a mix-up compiles and asks about the wrong pair.
    case T::SetPublicRoomModeratorRequest: {
      const auto &request = as<SetPublicRoomModeratorRequest>(message);
      return watch<SetPublicRoomModeratorPermissionWatcher>(
          request.roomId(), request.targetUserId(), request.isModerator());
    }
    case T::CreateTextMessageRequest:
      return createTextMessagePermission(message);
    case T::UpdateTextMessageRequest:
      return updateTextMessagePermission(message);
    case T::DeleteTextMessageRequest:
      return watch<DeleteTextMessagePermissionWatcher>(
          as<DeleteTextMessageRequest>(message).textMessageId());
    case T::SearchUserRequest:
      return watch<SearchUserPermissionWatcher>();
    case T::SetRoomPinnedRequest:
      return watch<SetRoomPinnedOrArchivedOrMutedPermissionWatcher>(
          as<SetRoomPinnedRequest>(message).roomId());
    case T::AddUserToPublicRoomRequest: {
      // Its flag (skip the user look-up) comes after the engine.
      const auto &request = as<AddUserToPublicRoomRequest>(message);
      // Written out by hand, like the admin role above. The false appears twice, here for the
      // record and below for the watcher, and the two have to stay equal for the record to be
      // true.
      record<AddUserToPublicRoomPermissionWatcher>(request.userId(), request.roomId(), false);
      return AddUserToPublicRoomPermissionWatcher(request.userId(), request.roomId(),
                                                  m_requesterUserId, m_engine, false)
          .permission();
    }
    case T::RemoveUserFromPublicRoomRequest: {
      const auto &request = as<RemoveUserFromPublicRoomRequest>(message);
      return watch<RemoveUserFromPublicRoomPermissionWatcher>(request.userId(), request.roomId());
    }
    case T::SendNudgeRequest:
      return watch<CanSendNudgePermissionWatcher>(as<SendNudgeRequest>(message).roomId());
    case T::SetRoomNotificationsMutedRequest:
      return watch<SetRoomPinnedOrArchivedOrMutedPermissionWatcher>(
          as<SetRoomNotificationsMutedRequest>(message).roomId());
    case T::RenewWebApiAccessTokenRequest:
      return watch<CanRenewWebApiAccessTokenPermissionWatcher>(
          as<RenewWebApiAccessTokenRequest>(message).targetUserId());
    case T::SendScreenVideoFrameRequest:
      return watch<ShareScreenPermissionWatcher>(as<SendScreenVideoFrameRequest>(message).roomId());
    case T::SetRemoteControlEnabledRequest:
      return watch<ReadRoomContentPermissionWatcher>(
          as<SetRemoteControlEnabledRequest>(message).roomId());
    // Assignees, priority, issue type and issue status share this watcher. The message type and
    // the meeting time go to the watcher for message updates instead.
    case T::SetIssueAssigneesRequest:
      return watch<SetIssuePropertyPermissionWatcher>(
          as<SetIssueAssigneesRequest>(message).textMessageId());
    case T::SetAttachmentFileChecksumRequest:
      return watch<UploadAttachmentPermissionWatcher>(
          as<SetAttachmentFileChecksumRequest>(message).attachmentId());
    case T::SetTextMessageUserReactionRequest:
      return userReactionPermission(message);
    // The new type goes along as the second subject, the same form that
    // updateTextMessagePermission uses when an edit changes the type.
    case T::SetTextMessageTypeRequest: {
      const auto &request = as<SetTextMessageTypeRequest>(message);
      return watch<UpdateTextMessagePermissionWatcher>(request.textMessageId(),
                                                       request.textMessageType());
    }
    case T::SetTextMessagePriorityRequest:
      return watch<SetIssuePropertyPermissionWatcher>(
          as<SetTextMessagePriorityRequest>(message).textMessageId());
    case T::SetIssueTypeRequest:
      return watch<SetIssuePropertyPermissionWatcher>(
          as<SetIssueTypeRequest>(message).textMessageId());
    case T::SetIssueStatusRequest:
      return watch<SetIssuePropertyPermissionWatcher>(
          as<SetIssueStatusRequest>(message).textMessageId());
    case T::SetMeetingDateTimeDurationRequest:
      return watch<UpdateTextMessagePermissionWatcher>(
          as<SetMeetingDateTimeDurationRequest>(message).textMessageId());
    case T::UserSessionInfosRequest:
      return userSessionInfosPermission(message);
    case T::SetSpecificRoomPermissionsRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<SetSpecificRoomPermissionsRequest>(message).roomId());
    case T::SetPersonalRoomPermissionsRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<SetPersonalRoomPermissionsRequest>(message).roomId());
    case T::KeyFrameForScreenSharingRequiredRequest:
      return watch<ReadRoomContentPermissionWatcher>(
          as<KeyFrameForScreenSharingRequiredRequest>(message).roomId());
    // Emptying a room is judged like deleting it, by the same watcher.
    case T::ClearChatHistoryRequest:
      return watch<DeleteRoomPermissionWatcher>(as<ClearChatHistoryRequest>(message).roomId());
    case T::SetAutoAddNewUsersToRoomRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<SetAutoAddNewUsersToRoomRequest>(message).roomId());
    case T::SetCanUsersSelfAddToRoomRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<SetCanUsersSelfAddToRoomRequest>(message).roomId());
    case T::SetCanUsersSelfRemoveFromRoomRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<SetCanUsersSelfRemoveFromRoomRequest>(message).roomId());
    case T::ClonePublicRoomRequest:
      return watch<ClonePublicRoomPermissionWatcher>(
          as<ClonePublicRoomRequest>(message).roomIdToBeCloned());
    // One watcher and one verdict for the whole list: the request is not granted for some rooms
    // and refused for others.
    case T::AddUserToPublicRoomsRequest: {
      const auto &request = as<AddUserToPublicRoomsRequest>(message);
      record<AddUserToPublicRoomsPermissionWatcher>(request.userId(), request.roomIds().list(),
                                                    false);
      return AddUserToPublicRoomsPermissionWatcher(request.userId(), request.roomIds().list(),
                                                   m_requesterUserId, m_engine, false)
          .permission();
    }
    case T::MoveAttachmentToAnotherTextMessageRequest: {
      const auto &request = as<MoveAttachmentToAnotherTextMessageRequest>(message);
      return watch<MoveAttachmentToAnotherTextMessagePermissionWatcher>(
          request.attachmentIdToBeMoved(), request.textMessageIdToMoveInto());
    }
    case T::TextMessagesInRoomRequest:
      return watch<ReadRoomContentPermissionWatcher>(
          as<TextMessagesInRoomRequest>(message).roomId());
    case T::UdpPingRequest:
      // Pings over UDP are answered by the relay alone.
      return Permission(false, QStringLiteral("Unsupported Protocol"));
    case T::RoomPictureRequest:
      return watch<ReadRoomContentPermissionWatcher>(as<RoomPictureRequest>(message).roomId());
    case T::SetRoomPictureRequest:
      return watch<ModeratePublicRoomPermissionWatcher>(
          as<SetRoomPictureRequest>(message).roomId());
    case T::StartCallRequest:
      return watch<CanCallPermissionWatcher>(as<StartCallRequest>(message).roomId());
    case T::EndCallRequest:
      // Not the call watcher: the server keeps no call state, and a member who lost the call
      // rights mid-call must still be able to hang up.
      return watch<ReadRoomContentPermissionWatcher>(as<EndCallRequest>(message).roomId());
    case T::AcceptCallRequest:
      return watch<CanCallPermissionWatcher>(as<AcceptCallRequest>(message).roomId());
    default:
      // Refusal is the default, so a new message type stays blocked for everyone, administrators
      // included, until it gets a case above.
      return unexpectedMessagePermission(message);
  }
}

// A message with text needs one verdict, a message without text needs two, and the first refusal
// is returned with its reason. Example: room 5, empty text and parent 12 ask the attachment
// watcher with (5, true) and, if that grants, the text watcher with (5, 12, type). Only a text of
// length zero counts as empty; one made of spaces does not.
Permission PermissionChecker::createTextMessagePermission(const NetworkMessage &message) const {
  const auto &request = as<CreateTextMessageRequest>(message);
  if (request.text().isEmpty()) {
    // A message that only carries attachments.
    const Permission attachments = watch<CreateAttachmentWithNewTextMessagePermissionWatcher>(
        request.roomId(), request.parentTextMessageId() > 0);
    if (!attachments.isGranted()) {
      return attachments;
    }
  }
  // Runs for messages without text too, so the attachment watcher adds a condition and replaces
  // none.
  return watch<CreateTextMessagePermissionWatcher>(request.roomId(), request.parentTextMessageId(),
                                                   request.textMessageType());
}

// Compares the request with the stored message, since the request carries a type even when only
// the text is edited. An unchanged type is left out of the question; a changed one is put to the
// watcher together with the message id.
Permission PermissionChecker::updateTextMessagePermission(const NetworkMessage &message) const {
  const auto &request = as<UpdateTextMessageRequest>(message);
  const TextMessage stored =
      m_engine->textMessageEngine()->textMessageByTextMessageId(request.textMessageId());
  if (stored.isNull()) {
    return Permission(false, textMessageNotFoundText(request.textMessageId()));
  }
  if (request.textMessageType() == stored.textMessageType()) {
    return watch<UpdateTextMessagePermissionWatcher>(request.textMessageId());
  }
  return watch<UpdateTextMessagePermissionWatcher>(request.textMessageId(),
                                                   request.textMessageType());
}

// Decides whether the attachment goes to a message still being written or to a finished one, as
// the two have different watchers. The message is found by its id, or for -1 as the requester's
// last one in the given room; its author, text and age then choose the watcher.
Permission PermissionChecker::createAttachmentPermission(const NetworkMessage &message) const {
  const auto &request = as<CreateAttachmentRequest>(message);
  TextMessageEngine *textMessages = m_engine->textMessageEngine();
  const TextMessage textMessage =
      request.textMessageId() == -1
          ? textMessages->lastTextMessageByUserIdAndRoomId(m_requesterUserId, request.roomId())
          : textMessages->textMessageByTextMessageId(request.textMessageId());
  if (textMessage.isNull()) {
    // Quotes the id from the request, so a failed search for the last message speaks of -1.
    return Permission(false, textMessageNotFoundText(request.textMessageId()));
  }
  const qint64 now = currentUtcMillis();
  const qint64 created = textMessage.createdUtcMillis();
  // With now at 100000 the window is 85001 to 100000: a message created at 85000 is too old, and
  // one stamped later than now does not count as recent either.
  const bool isRecent = created <= now && created > now - kRecentTextMessageMillis;
  // Only the requester's own message may still be in the making; anyone else's is existing.
  if (textMessage.userId() == m_requesterUserId && (textMessage.text().isEmpty() || isRecent)) {
    // Reached by the requester's own messages that are recent or have an empty text. An own
    // message with text that is 20 seconds old goes on to the watcher for existing messages;
    // without text it stays here at any age.
    return watch<CreateAttachmentWithNewTextMessagePermissionWatcher>(
        textMessage.roomId(), textMessage.hasParentTextMessage());
  }
  // The message found, which for -1 is not the request's id.
  return watch<CreateAttachmentForExistingTextMessagePermissionWatcher>(
      textMessage.textMessageId());
}

// The request names a message but no room, so the room is taken from the stored message. Whoever
// the read watcher accepts for that room may react; who wrote the message is not asked here.
Permission PermissionChecker::userReactionPermission(const NetworkMessage &message) const {
  const qint64 textMessageId = as<SetTextMessageUserReactionRequest>(message).textMessageId();
  const TextMessage textMessage =
      m_engine->textMessageEngine()->textMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    return Permission(false, textMessageNotFoundText(textMessageId));
  }
  return watch<ReadRoomContentPermissionWatcher>(textMessage.roomId());
}

// Users may list their own sessions, which is settled without a look-up. For the sessions of
// another user the requester has to be an administrator.
Permission PermissionChecker::userSessionInfosPermission(const NetworkMessage &message) const {
  if (as<UserSessionInfosRequest>(message).userId() == m_requesterUserId) {
    return granted();
  }
  // Only the stored flag counts, not the account status.
  const User requester = m_engine->userEngine()->userByUserId(m_requesterUserId);
  if (!requester.isNull() && requester.isAdmin()) {
    return granted();
  }
  // Refused without a reason; the log line in NetworkMessageProcessorImpl then says "Not
  // specified".
  return Permission(false, QString());
}

// Refuses what the switch has no case for. Such a message leaves two warnings when it comes
// through NetworkMessageProcessorImpl, this one and the general denial line. The prefix is added
// only to the text of the permission, not to the warning written here.
Permission PermissionChecker::unexpectedMessagePermission(const NetworkMessage &message) const {
  const QString text = QStringLiteral("Unexpected NetworkMessage: ") + message.toString();
  qWarning().noquote() << text;
  return Permission(false, QStringLiteral("PermissionManager: ") + text);
}

}  // namespace network_message_processor_impl
