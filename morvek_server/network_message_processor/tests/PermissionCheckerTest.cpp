/*
 * Pins down which permission watchers PermissionChecker builds for a message, with which
 * arguments, and in what form a refusal goes back to the client. A table pairs messages with the
 * expected watcher calls and refusal form, and one test walks through it row by row. The other
 * tests cover answers that depend on stored data, such as membership, authorship, message age and
 * the admin flag. They all go through the fixture's check, which empties m_calls and has a new
 * checker record into it, so the recorded calls belong to the latest check alone.
 */
#include <gmock/gmock.h>

#include <QSharedPointer>

#include "FlatSet.h"
#include "LogCapture.h"
#include "RequestHandlerTestSupport.h"
#include "ServerErrorEvent.h"
#include "UtcClock.h"
#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/PermissionChecker.h"
#include "TypingStateBroadcast.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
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
#include "diagnostics/ClearStorageCacheRequest.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "diagnostics/ping/PingScoresRequest.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "invitations/AcceptInviteRequest.h"
#include "invitations/DeclineInviteRequest.h"
#include "invitations/SendInviteRequest.h"
#include "nudge/SendNudgeRequest.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "push_notifications/FirebaseOptionsRequest.h"
#include "push_notifications/SetClientDeviceTokenRequest.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/sync/LatestTextMessagesInRoomRequest.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/create/CreateUserRequest.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/search/SearchUserRequest.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserStatusRequest.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_registration/IsUserNameAvailableRequest.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "voip/SetVoIPDeviceTokenRequest.h"

using namespace client_server_protocol;
using network_message_processor_impl::createRefusal;
using network_message_processor_impl::PermissionChecker;
using network_message_processor_impl::WatcherCall;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

// Writes a call the way it would be read in code, for example
// AddUserToPublicRoomPermissionWatcher(41, 11, false); a watcher without arguments gets empty
// parentheses.
void PrintTo(const WatcherCall &call, std::ostream *out) {
  *out << call.watcherClass.toStdString() << "(" << call.arguments.join(", ").toStdString() << ")";
}

namespace {

// The subjects the table's messages name.
constexpr qint64 kRequester = 1;
// The ids in this block all differ, so a watcher that is handed the room where the user belongs,
// or the reverse, produces a different argument text and fails the comparison.
constexpr qint64 kCheckedUser = 41;
constexpr qint64 kRoom = 11;
// The stored text message lives here while the requests name kRoom. That shows whether a check
// takes the room from the request or from the stored message.
constexpr qint64 kOtherRoom = 12;
constexpr qint64 kAttachment = 21;
constexpr qint64 kTextMessage = 31;
// Error responses have to repeat this id, so that the client can match the refusal to its request.
constexpr qint32 kRequestId = 7;

// How a refusal of the row's message reaches the client; Granted rows are never refused.
enum class Refusal { Granted, ErrorResponse, ServerErrorEvent };

// One line of the table. The calls are listed in the order in which the checker builds them,
// because lists are compared element by element. An empty list together with a refusal other than
// Granted marks a message that is decided by a rule of its own, without a watcher.
struct Row {
  QSharedPointer<NetworkMessage> message;
  QList<WatcherCall> calls;
  Refusal refusal;
};

// Constructs an M from the given arguments and holds it as a NetworkMessage, so that rows can mix
// message types. Without arguments the message is default constructed, which is enough where the
// expected calls contain no value from the message.
template <typename M, typename... Args>
QSharedPointer<NetworkMessage> make(Args &&...args) {
  return QSharedPointer<NetworkMessage>(new M(std::forward<Args>(args)...));
}

// Arguments are given in their recorded text form: numbers in decimal, booleans as true or false,
// enum values by name and sets in brackets.
WatcherCall watcher(const char *watcherClass, const QStringList &arguments = {}) {
  return WatcherCall{QString::fromLatin1(watcherClass), arguments};
}

// For messages that every logged-in requester may send: no watcher may be built, and the
// permission has to be granted with an empty reason.
Row granted(QSharedPointer<NetworkMessage> message) { return {message, {}, Refusal::Granted}; }

// The admin watcher is recorded without arguments, as it does not depend on the contents of the
// message. The refusal form still has to be given for each row, since admin requests use both
// forms.
Row adminOnly(QSharedPointer<NetworkMessage> message, Refusal refusal) {
  return {message, {watcher("AdminActionPermissionWatcher")}, refusal};
}

// Covers rows that expect exactly one watcher. Rows that are refused without one are written out
// as braces in the table.
Row watched(QSharedPointer<NetworkMessage> message, const WatcherCall &call, Refusal refusal) {
  return {message, {call}, refusal};
}

// Watcher arguments are compared as strings, so the ids are converted once here and shared by the
// rows.
const QString kRoomId = QString::number(kRoom);
const QString kAttachmentId = QString::number(kAttachment);
const QString kTextMessageId = QString::number(kTextMessage);
const QString kUserId = QString::number(kCheckedUser);

// Short names keep the refusal form readable at the end of the long table rows.
constexpr Refusal E = Refusal::ErrorResponse;
constexpr Refusal S = Refusal::ServerErrorEvent;

// Every message type a logged-in client may send, the watchers its check builds and the form
// of its refusal.
QList<Row> permissionTable() {
  // A named, typed empty set is needed because make deduces its parameter types, and a bare pair
  // of braces has no type to deduce.
  const FlatSet<qint64> noUsers;
  // The rows are independent, so their order carries no meaning, but each message type may appear
  // once only. A new type needs a row here and a higher total in the test that walks the table: 39
  // granted rows, 25 for administrators and 67 others give 131. The refusal form has to be stated
  // for each row because it does not follow from the kind of message: CreateUserRequest is refused
  // by an event, although it is a request like SetBasicGlobalPermissionsRequest, which gets an
  // error response.
  return {
      granted(make<SetUserSessionDiagnosticSettingsRequest>()),
      granted(make<PresenceStatusesRequest>()),
      granted(make<UserPicturesChecksumRequest>()),
      granted(make<UserPictureRequest>()),
      granted(make<CameraSnapshotBroadcast>()),
      granted(make<TextMessageSummaryChecksumsRequest>()),
      granted(make<AttachmentSummaryChecksumsRequest>()),
      granted(make<UsersToRoomsChartRequest>()),
      granted(make<RoomsByRoomIdsRequest>()),
      granted(make<UsersByUserIdsRequest>()),
      granted(make<TextMessagesRequest>()),
      granted(make<UserIntercomSummariesRequest>()),
      granted(make<PingScoresRequest>()),
      granted(make<PingTimesRequest>()),
      granted(make<LogoutRequest>()),
      granted(make<TransmitSvcVideoFrameRequest>()),
      granted(make<SvcVideoFrameEventConfirmationCommand>()),
      granted(make<RemoteUserInputEvent>()),
      granted(make<UserThumbnailsRequest>()),
      granted(make<IsUserNameAvailableRequest>()),
      granted(make<SetVoIPDeviceTokenRequest>()),
      granted(make<SetTextMessagesReadTimestampsRequest>()),
      granted(make<SetPushNotificationEncryptionKeyRequest>()),
      granted(make<BasicGlobalPermissionsRequest>()),
      granted(make<SendInviteRequest>()),
      granted(make<AcceptInviteRequest>()),
      granted(make<DeclineInviteRequest>()),
      granted(make<SetIdleStateRequest>()),
      granted(make<SetPresenceStatusRequest>()),
      granted(make<SetUserIntercomSummaryRequest>()),
      granted(make<BasicPublicRoomPermissionsRequest>()),
      granted(make<BasicPrivateRoomPermissionsRequest>()),
      granted(make<TransmitVideoFrameRequest>()),
      granted(make<TextMessageBundleRequest>()),
      granted(make<SetUserPushNotificationOptionsRequest>()),
      granted(make<SetClientDeviceTokenRequest>()),
      granted(make<FirebaseOptionsRequest>()),
      granted(make<RoomPicturesChecksumRequest>()),
      granted(make<DeleteUserSessionRequest>()),

      adminOnly(make<CreateUserRequest>(), S),
      adminOnly(make<SetUserNameRequest>(), S),
      adminOnly(make<ServerHealthRequest>(), S),
      adminOnly(make<SimulateServerCrashRequest>(), E),
      adminOnly(make<SetBasicGlobalPermissionsRequest>(), E),
      adminOnly(make<ServerCrashReportsRequest>(), S),
      adminOnly(make<DeleteServerCrashReportsRequest>(), E),
      adminOnly(make<SetBasicPublicRoomPermissionsRequest>(), E),
      adminOnly(make<SetPersonalGlobalPermissionsRequest>(), E),
      adminOnly(make<ForceUserToChangeItsPasswordRequest>(), S),
      adminOnly(make<SetBasicPrivateRoomPermissionsRequest>(), E),
      adminOnly(make<DirectoryServerOptionsRequest>(), S),
      adminOnly(make<SetDirectoryServerOptionsRequest>(), S),
      adminOnly(make<ServerPushNotificationOptionsRequest>(), S),
      adminOnly(make<SetServerPushNotificationOptionsRequest>(), S),
      adminOnly(make<TestPushNotificationRequest>(), S),
      adminOnly(make<SmtpServerOptionsRequest>(), S),
      adminOnly(make<SetSmtpServerOptionsRequest>(), S),
      adminOnly(make<SendTestEmailRequest>(), S),
      adminOnly(make<UserSelfRegistrationOptionsRequest>(), S),
      adminOnly(make<SetUserSelfRegistrationOptionsRequest>(), S),
      adminOnly(make<ImportUsersRequest>(), S),
      adminOnly(make<ClearStorageCacheRequest>(), S),
      adminOnly(make<WebClientOptionsRequest>(), S),
      adminOnly(make<SetWebClientOptionsRequest>(), S),

      watched(make<AppendAttachmentChunkRequest>(kRequestId, kAttachment, 0, QByteArray()),
              watcher("UploadAttachmentPermissionWatcher", {kAttachmentId}), S),
      watched(make<AttachmentChunkRequest>(kRequestId, kAttachment, 0, 10),
              watcher("DownloadAttachmentPermissionWatcher", {kAttachmentId}), S),
      watched(make<AttachmentChecksumCalculationProgressBroadcast>(kAttachment, 5),
              watcher("UploadAttachmentPermissionWatcher", {kAttachmentId}), S),
      watched(make<TypingStateBroadcast>(kCheckedUser, kRoom, true, 0, 0),
              watcher("CreateTextMessagePermissionWatcher", {kRoomId, "false"}), S),
      watched(make<TextMessagePagesRequest>(kRequestId, kRoom, 10),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<TextMessageIdToLastModifiedRequest>(kRequestId, kRoom, EntityIdRange()),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<AttachmentPagesRequest>(kRequestId, kRoom, 10),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<AttachmentIdToLastModifiedRequest>(kRequestId, kRoom, EntityIdRange()),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<UpdateAttachmentStateRequest>(kRequestId, kAttachment, AttachmentState::Initial),
              watcher("UploadAttachmentPermissionWatcher", {kAttachmentId}), E),
      watched(make<AttachmentFileInfoRequest>(kRequestId, kAttachment),
              watcher("DownloadAttachmentPermissionWatcher", {kAttachmentId}), S),
      watched(make<SetUserPasswordRequest>(kRequestId, kCheckedUser, QString(), QString()),
              watcher("SetUserPasswordPermissionWatcher", {kUserId}), S),
      watched(make<AttachmentThumbnailRequest>(kRequestId, kAttachment),
              watcher("DownloadAttachmentPermissionWatcher", {kAttachmentId}), S),
      // The named message is another user's, so it is an existing one.
      watched(make<CreateAttachmentRequest>(kRequestId, kRoom, kTextMessage, QString(), 1),
              watcher("CreateAttachmentForExistingTextMessagePermissionWatcher", {kTextMessageId}),
              S),
      watched(make<AttachmentsRequest>(kRequestId, FlatSet<qint64>({kAttachment, 22})),
              watcher("DownloadAttachmentPermissionWatcher", {"[21, 22]"}), S),
      watched(make<NotifyScreenSharingFinishedCommand>(kRoom),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<SetAttachmentThumbnailRequest>(kRequestId, kAttachment, QByteArray()),
              watcher("UploadAttachmentPermissionWatcher", {kAttachmentId}), E),
      watched(make<LatestTextMessagesInRoomRequest>(kRequestId, kRoom, 0, 10),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<SetUserProfileFieldsRequest>(kRequestId, kCheckedUser, UserProperties()),
              watcher("UpdateUserProfilePermissionWatcher", {kUserId}), E),
      watched(make<SetUserAdminRoleRequest>(kRequestId, kCheckedUser, true),
              watcher("SetUserAdminRolePermissionWatcher", {kUserId, "true"}), E),
      watched(make<SetUserPictureRequest>(kRequestId, kCheckedUser, QByteArray(),
                                          UserPictureProperties()),
              watcher("UpdateUserProfilePermissionWatcher", {kUserId}), E),
      watched(make<SetUserStatusRequest>(kRequestId, kCheckedUser, UserStatus::Suspended),
              watcher("SetUserStatusPermissionWatcher",
                      {kUserId, "[Active, Suspended, DeletionInProgress]", "Suspended"}),
              E),
      watched(make<CreatePublicRoomRequest>(), watcher("CreatePublicRoomPermissionWatcher"), E),
      watched(make<DeleteRoomRequest>(kRequestId, kRoom),
              watcher("DeleteRoomPermissionWatcher", {kRoomId}), E),
      watched(make<RenamePublicRoomRequest>(kRequestId, kRoom, QString()),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), E),
      watched(make<CreatePrivateRoomRequest>(kRequestId, kCheckedUser),
              watcher("CreatePrivateRoomPermissionWatcher", {kUserId}), E),
      watched(make<SetRoomArchivedRequest>(kRequestId, kRoom, true),
              watcher("SetRoomPinnedOrArchivedOrMutedPermissionWatcher", {kRoomId}), E),
      watched(make<RenameAttachmentRequest>(kRequestId, kAttachment, QString()),
              watcher("RenameOrDeleteAttachmentPermissionWatcher", {kAttachmentId}), E),
      watched(make<DeleteAttachmentRequest>(kRequestId, kAttachment),
              watcher("RenameOrDeleteAttachmentPermissionWatcher", {kAttachmentId}), E),
      watched(make<SetPublicRoomModeratorRequest>(kRequestId, kRoom, kCheckedUser, true),
              watcher("SetPublicRoomModeratorPermissionWatcher", {kRoomId, kUserId, "true"}), E),
      watched(make<CreateTextMessageRequest>(kRequestId, kRoom, kTextMessage,
                                             TextMessageType::Issue, TextMarkupType::TextPlain,
                                             QStringLiteral("hello"), QByteArray()),
              watcher("CreateTextMessagePermissionWatcher", {kRoomId, kTextMessageId, "Issue"}), E),
      // The stored message is Regular.
      watched(make<UpdateTextMessageRequest>(kRequestId, kTextMessage, TextMessageType::Meeting,
                                             TextMarkupType::TextPlain, QString(), QByteArray()),
              watcher("UpdateTextMessagePermissionWatcher", {kTextMessageId, "Meeting"}), E),
      watched(make<DeleteTextMessageRequest>(kRequestId, kTextMessage),
              watcher("DeleteTextMessagePermissionWatcher", {kTextMessageId}), E),
      watched(make<SearchUserRequest>(), watcher("SearchUserPermissionWatcher"), S),
      watched(make<SetRoomPinnedRequest>(kRequestId, kRoom, true),
              watcher("SetRoomPinnedOrArchivedOrMutedPermissionWatcher", {kRoomId}), E),
      watched(make<AddUserToPublicRoomRequest>(kRequestId, kCheckedUser, kRoom),
              watcher("AddUserToPublicRoomPermissionWatcher", {kUserId, kRoomId, "false"}), E),
      watched(make<RemoveUserFromPublicRoomRequest>(kRequestId, kCheckedUser, kRoom),
              watcher("RemoveUserFromPublicRoomPermissionWatcher", {kUserId, kRoomId}), E),
      watched(make<SendNudgeRequest>(kRequestId, kRoom, noUsers),
              watcher("CanSendNudgePermissionWatcher", {kRoomId}), E),
      watched(make<SetRoomNotificationsMutedRequest>(kRequestId, kRoom, true),
              watcher("SetRoomPinnedOrArchivedOrMutedPermissionWatcher", {kRoomId}), E),
      watched(make<RenewWebApiAccessTokenRequest>(kRequestId, kCheckedUser, 0),
              watcher("CanRenewWebApiAccessTokenPermissionWatcher", {kUserId}), S),
      watched(make<SendScreenVideoFrameRequest>(kRequestId, kRoom, QByteArray()),
              watcher("ShareScreenPermissionWatcher", {kRoomId}), E),
      watched(make<SetRemoteControlEnabledRequest>(kRequestId, kRoom, QList<qint64>{kCheckedUser}),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), E),
      watched(make<SetIssueAssigneesRequest>(kRequestId, kTextMessage, noUsers),
              watcher("SetIssuePropertyPermissionWatcher", {kTextMessageId}), E),
      watched(make<SetAttachmentFileChecksumRequest>(kRequestId, kAttachment, QByteArray()),
              watcher("UploadAttachmentPermissionWatcher", {kAttachmentId}), E),
      // The message lives in another room than the one the other rows name.
      watched(
          make<SetTextMessageUserReactionRequest>(kRequestId, kTextMessage, QStringLiteral("+")),
          watcher("ReadRoomContentPermissionWatcher", {QString::number(kOtherRoom)}), E),
      watched(make<SetTextMessageTypeRequest>(kRequestId, kTextMessage, TextMessageType::Issue),
              watcher("UpdateTextMessagePermissionWatcher", {kTextMessageId, "Issue"}), E),
      watched(
          make<SetTextMessagePriorityRequest>(kRequestId, kTextMessage, TextMessagePriority::High),
          watcher("SetIssuePropertyPermissionWatcher", {kTextMessageId}), E),
      watched(make<SetIssueTypeRequest>(kRequestId, kTextMessage, IssueType::Bug),
              watcher("SetIssuePropertyPermissionWatcher", {kTextMessageId}), E),
      watched(make<SetIssueStatusRequest>(kRequestId, kTextMessage, IssueStatus::ToDo),
              watcher("SetIssuePropertyPermissionWatcher", {kTextMessageId}), E),
      watched(make<SetMeetingDateTimeDurationRequest>(kRequestId, kTextMessage, DateTimeDuration()),
              watcher("UpdateTextMessagePermissionWatcher", {kTextMessageId}), E),
      {make<UserSessionInfosRequest>(kRequestId, kCheckedUser), {}, S},
      watched(make<SetSpecificRoomPermissionsRequest>(kRequestId, kRoom, RoomPermissions()),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), E),
      watched(make<SetPersonalRoomPermissionsRequest>(kRequestId, kCheckedUser, kRoom,
                                                      RoomPermissions()),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), E),
      watched(make<KeyFrameForScreenSharingRequiredRequest>(kRequestId, kRoom, kCheckedUser),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<ClearChatHistoryRequest>(kRequestId, kRoom, 0, TimeRange()),
              watcher("DeleteRoomPermissionWatcher", {kRoomId}), S),
      watched(make<SetAutoAddNewUsersToRoomRequest>(kRequestId, kRoom, true),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), S),
      watched(make<SetCanUsersSelfAddToRoomRequest>(kRequestId, kRoom, true),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), S),
      watched(make<SetCanUsersSelfRemoveFromRoomRequest>(kRequestId, kRoom, true),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), S),
      watched(make<ClonePublicRoomRequest>(kRequestId, kRoom, QString()),
              watcher("ClonePublicRoomPermissionWatcher", {kRoomId}), S),
      watched(
          make<AddUserToPublicRoomsRequest>(kRequestId, kCheckedUser, FlatSet<qint64>({kRoom, 13})),
          watcher("AddUserToPublicRoomsPermissionWatcher", {kUserId, "[11, 13]", "false"}), E),
      watched(
          make<MoveAttachmentToAnotherTextMessageRequest>(kRequestId, kAttachment, kTextMessage),
          watcher("MoveAttachmentToAnotherTextMessagePermissionWatcher",
                  {kAttachmentId, kTextMessageId}),
          S),
      watched(make<TextMessagesInRoomRequest>(kRequestId, kRoom, 0, 0, 10,
                                              TextMessagesInRoomRequest::Direction::Previous),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      {make<UdpPingRequest>(), {}, E},
      watched(make<RoomPictureRequest>(kRequestId, kRoom, 0),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), S),
      watched(make<SetRoomPictureRequest>(kRequestId, kRoom, QByteArray(), RoomPictureProperties()),
              watcher("ModeratePublicRoomPermissionWatcher", {kRoomId}), S),
      watched(make<StartCallRequest>(kRequestId, kRoom, noUsers),
              watcher("CanCallPermissionWatcher", {kRoomId}), S),
      watched(make<EndCallRequest>(kRequestId, kRoom, kCheckedUser, CallEndReason::CallDeclined),
              watcher("ReadRoomContentPermissionWatcher", {kRoomId}), E),
      watched(make<AcceptCallRequest>(kRequestId, kRoom, kCheckedUser),
              watcher("CanCallPermissionWatcher", {kRoomId}), S),
  };
}

// A plain user, the author of the table's text message in another room.
class PermissionCheckerTest : public ServerTestFixture {
 protected:
  // The requester is a member of no room and has written nothing, so any right it shows comes from
  // what a test adds. The users and rooms are created before the membership and the message that
  // refer to them.
  void SetUp() override {
    ServerTestFixture::SetUp();
    addUser(kRequester);
    addUser(kCheckedUser);
    addRoom(kRoom);
    addRoom(kOtherRoom);
    addMember(kCheckedUser, kOtherRoom);
    addTextMessage(kTextMessage, kCheckedUser, kOtherRoom);
  }

  // Uses a new checker for each message, so nothing carries over from an earlier check. Recording
  // has to be switched on before checkPermission, as that is where the watchers are built. The
  // checker holds a pointer to m_calls only until it goes out of scope here, well before the
  // fixture is destroyed.
  Permission check(const NetworkMessage &message, qint64 requester = kRequester) {
    m_calls.clear();
    PermissionChecker checker(requester, engine());
    checker.recordWatcherCallsInto(&m_calls);
    return checker.checkPermission(message);
  }

  // The watchers built by the latest check, in order. Empty means that the message was decided
  // without one.
  QList<WatcherCall> m_calls;
};

// For most rows this fixes which watcher is asked and not what it answers, because the answer
// depends on the stored data. Only rows marked Granted, and rows without a watcher, have their
// permission checked as well. The refusal is tested separately from that decision.
TEST_F(PermissionCheckerTest, EveryTypeBuildsItsWatcherAndIsRefusedInItsForm) {
  const QList<Row> table = permissionTable();
  // Collects the type numbers seen so far, first to report a type listed twice and at the end to
  // compare the total.
  QSet<int> types;
  for (const Row &row : table) {
    const NetworkMessage &message = *row.message;
    SCOPED_TRACE(message.type().name().toStdString());
    EXPECT_FALSE(types.contains(message.type().toInt())) << "listed twice";
    types.insert(message.type().toInt());

    LogCapture log;
    const Permission permission = check(message);
    // Compared for granted rows too, where the empty list proves that no watcher was built.
    EXPECT_EQ(m_calls, row.calls);
    // These rows stop here: their messages are never refused, so there is no refusal form to
    // check.
    if (row.refusal == Refusal::Granted) {
      EXPECT_EQ(permission, Permission(true, QString()));
      continue;
    }
    // A row without a watcher has its own rule and no grant for this requester.
    if (row.calls.isEmpty()) {
      // Applies to UserSessionInfosRequest, which names another user while the requester is no
      // administrator, and to UdpPingRequest, which is always refused. Their reasons are checked
      // in tests of their own.
      EXPECT_FALSE(permission.isGranted());
    }

    // The refusal is built from a fixed reason and not from the permission above. The expected
    // text is then the same for all rows, and the form can be tested whatever the watcher
    // answered.
    const QSharedPointer<NetworkMessage> refusal =
        createRefusal(message, Permission(false, QStringLiteral("Because")));
    if (row.refusal == Refusal::ErrorResponse) {
      // Has to stop the test on failure: the static_cast that follows does not check the type, and
      // using a different message as a Response would be undefined behaviour.
      ASSERT_TRUE(refusal->isResponse());
      const auto &response = static_cast<const Response &>(*refusal);
      // A response's type number has to be the one right after its request's. A request and its
      // response therefore need neighbouring numbers, or this row fails.
      EXPECT_EQ(response.type().toInt(), message.type().toInt() + 1);
      // The cast requires that rows marked E hold messages derived from Request, since only those
      // carry a request id to repeat.
      EXPECT_EQ(response.requestId(), static_cast<const Request &>(message).requestId());
      EXPECT_EQ(response.error().errorCode(), 1);
      // The reason is put between a fixed prefix and a closing full stop, so reasons such as
      // Because are written without one of their own.
      EXPECT_EQ(response.error().errorText(), "Permission denied: Because.");
    } else {
      // The event is compared by type and explanation only; no request id is checked in this form.
      // It also serves messages that are not requests, such as TypingStateBroadcast.
      ASSERT_EQ(refusal->type(), NetworkMessageType::ServerErrorEvent);
      EXPECT_EQ(static_cast<const ServerErrorEvent &>(*refusal).explanation(),
                "Permission denied: Because.");
    }
  }
  // Guards the table against a row lost by accident; the set counts distinct types, so a repeated
  // row does not raise the number.
  EXPECT_EQ(types.size(), 131);
}

// Sends the same request as two users who differ in the admin flag. It covers the answer and
// reason of the admin watcher, which the table leaves open because it compares only the recorded
// call there.
TEST_F(PermissionCheckerTest, AdministratorsPassTheAdminRule) {
  addUser(2, true);
  EXPECT_EQ(check(ServerHealthRequest()),
            Permission(false, QStringLiteral("Admin rights required")));
  EXPECT_EQ(check(ServerHealthRequest(), 2), Permission(true, QString()));
}

// A new message with an empty text needs two permissions: to create an attachment along with a new
// message, and to create the message itself. The watchers are asked in that order and the first
// refusal ends the check. The table's row for this request has the text hello and therefore
// expects the second watcher alone.
TEST_F(PermissionCheckerTest, MessageWithoutTextAsksTheAttachmentWatcherFirst) {
  const CreateTextMessageRequest withoutText(kRequestId, kRoom, 0, TextMessageType::Regular,
                                             TextMarkupType::TextPlain, QString(), QByteArray());
  // Not a member: the attachment watcher refuses and decides alone.
  const Permission refused = check(withoutText);
  EXPECT_FALSE(refused.isGranted());
  const WatcherCall attachmentWatcher =
      watcher("CreateAttachmentWithNewTextMessagePermissionWatcher", {kRoomId, "false"});
  // One entry only: after the refusal the text message watcher must not even be built.
  EXPECT_EQ(m_calls, QList<WatcherCall>{attachmentWatcher});

  // Membership is the only change between the two checks. It lets the attachment watcher grant, so
  // the second watcher is reached and the same message passes.
  addMember(kRequester, kRoom);
  EXPECT_TRUE(check(withoutText).isGranted());
  // The list was emptied by check, so it holds two calls and not three. The 0 is the parent
  // message id of the request, passed on as it is; for the attachment watcher it becomes false,
  // meaning no reply.
  EXPECT_EQ(m_calls,
            (QList<WatcherCall>{attachmentWatcher, watcher("CreateTextMessagePermissionWatcher",
                                                           {kRoomId, "0", "Regular"})}));
}

// These checks have to load the text message before they can choose a watcher. If it cannot be
// found, they refuse at once with a reason that names the id, and m_calls stays empty. The fixture
// stores only message 31, so 99 does not exist.
TEST_F(PermissionCheckerTest, MissingTextMessagesAreRefusedWithoutAWatcher) {
  // The id -1 does not name a stored message but stands for the requester's latest one in the
  // given room. If there is none, the reason repeats the -1 as it was sent.
  const struct {
    QSharedPointer<NetworkMessage> message;
    QString reason;
  } cases[] = {
      {make<UpdateTextMessageRequest>(kRequestId, 99, TextMessageType::Regular,
                                      TextMarkupType::TextPlain, QString(), QByteArray()),
       QStringLiteral("TextMessage not found by textMessageId=99.")},
      {make<SetTextMessageUserReactionRequest>(kRequestId, 99, QStringLiteral("+")),
       QStringLiteral("TextMessage not found by textMessageId=99.")},
      {make<CreateAttachmentRequest>(kRequestId, kRoom, 99, QString(), 1),
       QStringLiteral("TextMessage not found by textMessageId=99.")},
      // The requester has written nothing in the room.
      {make<CreateAttachmentRequest>(kRequestId, kRoom, -1, QString(), 1),
       QStringLiteral("TextMessage not found by textMessageId=-1.")},
  };
  for (const auto &c : cases) {
    // Several cases share the same expected reason, so the whole message is used to tell them
    // apart in a failure.
    SCOPED_TRACE(c.message->toString().toStdString());
    EXPECT_EQ(check(*c.message), Permission(false, c.reason));
    EXPECT_TRUE(m_calls.isEmpty());
  }
}

// The stored message is Regular and the request keeps that type, so the watcher is built from the
// message id alone. The table's row asks for Meeting and expects the new type as a second
// argument. Whether the update is granted does not matter here.
TEST_F(PermissionCheckerTest, UpdateKeepingTheTypeUsesThePlainWatcher) {
  check(UpdateTextMessageRequest(kRequestId, kTextMessage, TextMessageType::Regular,
                                 TextMarkupType::TextPlain, QString(), QByteArray()));
  EXPECT_EQ(m_calls, (QList<WatcherCall>{
                         watcher("UpdateTextMessagePermissionWatcher", {kTextMessageId})}));
}

// An attachment counts as part of a new message only if the requester wrote that message and it
// either has no text or is recent. Otherwise it is treated as an addition to an existing message,
// with a different watcher. The cases vary author, text and age to show each condition at work.
TEST_F(PermissionCheckerTest, AttachmentGoesWithANewMessageOnlyForTheRequestersRecentOrEmptyOne) {
  // Freezes the time so that message ages are exact. It has to live until the last check, since
  // the age is worked out while the permission is checked.
  FixedUtcClock clock(1000000);
  addMember(kRequester, kRoom);
  addMember(kCheckedUser, kRoom);
  const QString byRequester = QStringLiteral("51");
  // The limit lies between the 14000 ms that still count as recent and the 16000 ms that no longer
  // do. A negative age, from a creation time ahead of the clock, does not count as recent either.
  // An empty text makes the age irrelevant, but only for the requester's own message: another
  // user's empty one, created this instant, is still an existing message. The id -1 looks up the
  // requester's latest message, while 51 names it directly.
  const struct {
    const char *name;
    qint64 author;
    QString text;
    qint64 ageMillis;
    qint64 parentTextMessageId;
    qint64 requestedTextMessageId;
    WatcherCall expected;
  } cases[] = {
      {"14 s old", kRequester, "text", 14000, 0, -1,
       watcher("CreateAttachmentWithNewTextMessagePermissionWatcher", {kRoomId, "false"})},
      {"16 s old", kRequester, "text", 16000, 0, -1,
       watcher("CreateAttachmentForExistingTextMessagePermissionWatcher", {byRequester})},
      {"old without text", kRequester, "", 16000, 0, -1,
       watcher("CreateAttachmentWithNewTextMessagePermissionWatcher", {kRoomId, "false"})},
      {"a reply", kRequester, "", 0, kTextMessage, 51,
       watcher("CreateAttachmentWithNewTextMessagePermissionWatcher", {kRoomId, "true"})},
      {"created in the future", kRequester, "text", -1, 0, 51,
       watcher("CreateAttachmentForExistingTextMessagePermissionWatcher", {byRequester})},
      {"another user's new one", kCheckedUser, "", 0, 0, 51,
       watcher("CreateAttachmentForExistingTextMessagePermissionWatcher", {byRequester})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The creation time is the frozen time less the age: 14000 gives 986000, and -1 gives 1000001,
    // one millisecond in the future. A parent id other than 0 makes the message a reply, which the
    // watcher receives as true.
    addTextMessage(51, c.author, kRoom, c.text, 1000000 - c.ageMillis, c.parentTextMessageId);
    check(CreateAttachmentRequest(kRequestId, kRoom, c.requestedTextMessageId, QString(), 1));
    EXPECT_EQ(m_calls, QList<WatcherCall>{c.expected});
    // Frees id 51 for the next case and keeps the lookup for -1 from finding a message left by an
    // earlier one.
    storage()->textMessageDao()->deleteTextMessageByTextMessageId(51);
  }
}

// Users may list their own sessions without any admin right. For other users the stored admin flag
// decides, and the account status is not considered: user 2 is suspended and is still granted. The
// refusal carries an empty reason.
TEST_F(PermissionCheckerTest, SessionInfosOfOthersNeedTheStoredAdminFlagOnly) {
  addUser(2, true, UserStatus::Suspended);
  EXPECT_EQ(check(UserSessionInfosRequest(kRequestId, kRequester)), Permission(true, QString()));
  EXPECT_EQ(check(UserSessionInfosRequest(kRequestId, kCheckedUser)), Permission(false, QString()));
  EXPECT_EQ(check(UserSessionInfosRequest(kRequestId, kCheckedUser), 2),
            Permission(true, QString()));
}

// Covers answers that depend on neither the requester nor stored data. UdpPingRequest has a fixed
// refusal, and message types the checker has no rule for end in a common fallback.
TEST_F(PermissionCheckerTest, FixedAnswersForUdpPingsAndUnexpectedMessages) {
  EXPECT_EQ(check(UdpPingRequest()), Permission(false, QStringLiteral("Unsupported Protocol")));

  // Neither type is in the table: one is a response and the other a handshake message. Both are
  // refused, and the refusal is logged as a warning.
  for (const QSharedPointer<NetworkMessage> &message :
       {make<LoginResponse>(), make<HandshakeRequest>()}) {
    SCOPED_TRACE(message->type().name().toStdString());
    // Created anew for each message, so the comparison below sees the warning of this check alone.
    LogCapture log;
    const QString text = QStringLiteral("Unexpected NetworkMessage: ") + message->toString();
    // The reason is the logged text with PermissionManager: in front, while the log entry has no
    // such prefix. Both contain the message's own toString output.
    EXPECT_EQ(check(*message), Permission(false, QStringLiteral("PermissionManager: ") + text));
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{text});
  }
}

}  // namespace
