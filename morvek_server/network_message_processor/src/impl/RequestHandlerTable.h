#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/AcceptCallRequestHandler.h"
#include "impl/AddUserToPublicRoomRequestHandler.h"
#include "impl/AddUserToPublicRoomsRequestHandler.h"
#include "impl/AppendAttachmentChunkRequestHandler.h"
#include "impl/AttachmentChunkRequestHandler.h"
#include "impl/AttachmentFileInfoRequestHandler.h"
#include "impl/AttachmentIdToLastModifiedRequestHandler.h"
#include "impl/AttachmentPagesRequestHandler.h"
#include "impl/AttachmentSummaryChecksumsRequestHandler.h"
#include "impl/AttachmentThumbnailRequestHandler.h"
#include "impl/AttachmentsRequestHandler.h"
#include "impl/BasicGlobalPermissionsRequestHandler.h"
#include "impl/BasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/BasicPublicRoomPermissionsRequestHandler.h"
#include "impl/CheckEmailAddressVerificationCodeRequestHandler.h"
#include "impl/ClearChatHistoryRequestHandler.h"
#include "impl/ClearStorageCacheRequestHandler.h"
#include "impl/ClonePublicRoomRequestHandler.h"
#include "impl/CreateAttachmentRequestHandler.h"
#include "impl/CreatePrivateRoomRequestHandler.h"
#include "impl/CreatePublicRoomRequestHandler.h"
#include "impl/CreateTextMessageRequestHandler.h"
#include "impl/CreateUserRequestHandler.h"
#include "impl/DeleteAttachmentRequestHandler.h"
#include "impl/DeleteRoomRequestHandler.h"
#include "impl/DeleteServerCrashReportsRequestHandler.h"
#include "impl/DeleteTextMessageRequestHandler.h"
#include "impl/DeleteUserSessionRequestHandler.h"
#include "impl/DirectoryServerOptionsRequestHandler.h"
#include "impl/EndCallRequestHandler.h"
#include "impl/FirebaseOptionsRequestHandler.h"
#include "impl/ForceUserToChangeItsPasswordRequestHandler.h"
#include "impl/HandshakeRequestHandler.h"
#include "impl/ImportUsersRequestHandler.h"
#include "impl/InitConnectionRequestHandler.h"
#include "impl/IsUserNameAvailableRequestHandler.h"
#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"
#include "impl/LatestTextMessagesInRoomRequestHandler.h"
#include "impl/LoginRequestHandler.h"
#include "impl/LogoutRequestHandler.h"
#include "impl/MoveAttachmentToAnotherTextMessageRequestHandler.h"
#include "impl/PingScoresRequestHandler.h"
#include "impl/PingTimesRequestHandler.h"
#include "impl/PresenceStatusesRequestHandler.h"
#include "impl/RemoveUserFromPublicRoomRequestHandler.h"
#include "impl/RenameAttachmentRequestHandler.h"
#include "impl/RenamePublicRoomRequestHandler.h"
#include "impl/RenewWebApiAccessTokenRequestHandler.h"
#include "impl/RoomPictureRequestHandler.h"
#include "impl/RoomPicturesChecksumRequestHandler.h"
#include "impl/RoomsByRoomIdsRequestHandler.h"
#include "impl/SearchUserRequestHandler.h"
#include "impl/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/SendNudgeRequestHandler.h"
#include "impl/SendScreenVideoFrameRequestHandler.h"
#include "impl/SendTestEmailRequestHandler.h"
#include "impl/ServerCrashReportsRequestHandler.h"
#include "impl/ServerHealthRequestHandler.h"
#include "impl/ServerPushNotificationOptionsRequestHandler.h"
#include "impl/SetAttachmentFileChecksumRequestHandler.h"
#include "impl/SetAttachmentThumbnailRequestHandler.h"
#include "impl/SetAutoAddNewUsersToRoomRequestHandler.h"
#include "impl/SetBasicGlobalPermissionsRequestHandler.h"
#include "impl/SetBasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/SetBasicPublicRoomPermissionsRequestHandler.h"
#include "impl/SetCanUsersSelfAddToRoomRequestHandler.h"
#include "impl/SetCanUsersSelfRemoveFromRoomRequestHandler.h"
#include "impl/SetClientDeviceTokenRequestHandler.h"
#include "impl/SetDirectoryServerOptionsRequestHandler.h"
#include "impl/SetIdleStateRequestHandler.h"
#include "impl/SetIssueAssigneesRequestHandler.h"
#include "impl/SetIssueStatusRequestHandler.h"
#include "impl/SetIssueTypeRequestHandler.h"
#include "impl/SetMeetingDateTimeDurationRequestHandler.h"
#include "impl/SetPersonalGlobalPermissionsRequestHandler.h"
#include "impl/SetPersonalRoomPermissionsRequestHandler.h"
#include "impl/SetPresenceStatusRequestHandler.h"
#include "impl/SetPublicRoomModeratorRequestHandler.h"
#include "impl/SetPushNotificationEncryptionKeyRequestHandler.h"
#include "impl/SetRemoteControlEnabledRequestHandler.h"
#include "impl/SetRoomArchivedRequestHandler.h"
#include "impl/SetRoomNotificationsMutedRequestHandler.h"
#include "impl/SetRoomPictureRequestHandler.h"
#include "impl/SetRoomPinnedRequestHandler.h"
#include "impl/SetServerPushNotificationOptionsRequestHandler.h"
#include "impl/SetSmtpServerOptionsRequestHandler.h"
#include "impl/SetSpecificRoomPermissionsRequestHandler.h"
#include "impl/SetTextMessagePriorityRequestHandler.h"
#include "impl/SetTextMessageTypeRequestHandler.h"
#include "impl/SetTextMessageUserReactionRequestHandler.h"
#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"
#include "impl/SetUserAdminRoleRequestHandler.h"
#include "impl/SetUserIntercomSummaryRequestHandler.h"
#include "impl/SetUserNameRequestHandler.h"
#include "impl/SetUserPasswordRequestHandler.h"
#include "impl/SetUserPictureRequestHandler.h"
#include "impl/SetUserProfileFieldsRequestHandler.h"
#include "impl/SetUserPushNotificationOptionsRequestHandler.h"
#include "impl/SetUserSelfRegistrationOptionsRequestHandler.h"
#include "impl/SetUserSessionDiagnosticSettingsRequestHandler.h"
#include "impl/SetUserStatusRequestHandler.h"
#include "impl/SetVoIPDeviceTokenRequestHandler.h"
#include "impl/SetWebClientOptionsRequestHandler.h"
#include "impl/SimulateServerCrashRequestHandler.h"
#include "impl/SmtpServerOptionsRequestHandler.h"
#include "impl/StartCallRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"
#include "impl/TestPushNotificationRequestHandler.h"
#include "impl/TextMessageBundleRequestHandler.h"
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"
#include "impl/TextMessagePagesRequestHandler.h"
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"
#include "impl/TextMessagesInRoomRequestHandler.h"
#include "impl/TextMessagesRequestHandler.h"
#include "impl/TransmitSvcVideoFrameRequestHandler.h"
#include "impl/TransmitVideoFrameRequestHandler.h"
#include "impl/UpdateAttachmentStateRequestHandler.h"
#include "impl/UpdateTextMessageRequestHandler.h"
#include "impl/UserIntercomSummariesRequestHandler.h"
#include "impl/UserPictureRequestHandler.h"
#include "impl/UserPicturesChecksumRequestHandler.h"
#include "impl/UserSelfRegistrationOptionsRequestHandler.h"
#include "impl/UserSelfRegistrationRequestHandler.h"
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"
#include "impl/UserSessionInfosRequestHandler.h"
#include "impl/UserThumbnailsRequestHandler.h"
#include "impl/UsersByUserIdsRequestHandler.h"
#include "impl/UsersToRoomsChartRequestHandler.h"
#include "impl/WebClientOptionsRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(1, HandshakeRequest) \
  X(3, TcpPingRequest) \
  X(7, LoginRequest) \
  X(78, InitConnectionRequest) \
  X(212, IsUserNameAvailableRequest) \
  X(348, UserSelfRegistrationRequirementsRequest) \
  X(350, UserSelfRegistrationRequest) \
  X(352, SendEmailAddressVerificationCodeRequest) \
  X(354, CheckEmailAddressVerificationCodeRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  X(9, SetUserSessionDiagnosticSettingsRequest) \
  X(14, PresenceStatusesRequest) \
  X(17, UserPicturesChecksumRequest) \
  X(19, UserPictureRequest) \
  X(39, AppendAttachmentChunkRequest) \
  X(42, AttachmentChunkRequest) \
  X(55, TextMessageSummaryChecksumsRequest) \
  X(57, TextMessagePagesRequest) \
  X(59, TextMessageIdToLastModifiedRequest) \
  X(61, AttachmentSummaryChecksumsRequest) \
  X(63, AttachmentPagesRequest) \
  X(65, AttachmentIdToLastModifiedRequest) \
  X(74, UpdateAttachmentStateRequest) \
  X(76, AttachmentFileInfoRequest) \
  X(90, CreateUserRequest) \
  X(92, UsersToRoomsChartRequest) \
  X(96, RoomsByRoomIdsRequest) \
  X(99, UsersByUserIdsRequest) \
  X(105, SetUserNameRequest) \
  X(107, SetUserPasswordRequest) \
  X(110, AttachmentThumbnailRequest) \
  X(112, CreateAttachmentRequest) \
  X(114, AttachmentsRequest) \
  X(120, TextMessagesRequest) \
  X(137, SetAttachmentThumbnailRequest) \
  X(143, ServerHealthRequest) \
  X(147, UserIntercomSummariesRequest) \
  X(149, PingScoresRequest) \
  X(151, PingTimesRequest) \
  X(157, SimulateServerCrashRequest) \
  X(159, LogoutRequest) \
  X(163, TransmitSvcVideoFrameRequest) \
  X(167, LatestTextMessagesInRoomRequest) \
  X(172, SetUserProfileFieldsRequest) \
  X(174, SetUserAdminRoleRequest) \
  X(176, SetUserPictureRequest) \
  X(178, SetUserStatusRequest) \
  X(180, CreatePublicRoomRequest) \
  X(182, DeleteRoomRequest) \
  X(184, RenamePublicRoomRequest) \
  X(186, CreatePrivateRoomRequest) \
  X(188, SetRoomArchivedRequest) \
  X(190, RenameAttachmentRequest) \
  X(192, DeleteAttachmentRequest) \
  X(194, SetPublicRoomModeratorRequest) \
  X(198, CreateTextMessageRequest) \
  X(200, UpdateTextMessageRequest) \
  X(202, DeleteTextMessageRequest) \
  X(206, SearchUserRequest) \
  X(208, UserThumbnailsRequest) \
  X(210, SetRoomPinnedRequest) \
  X(223, SetVoIPDeviceTokenRequest) \
  X(225, AddUserToPublicRoomRequest) \
  X(227, RemoveUserFromPublicRoomRequest) \
  X(229, SendNudgeRequest) \
  X(232, SetTextMessagesReadTimestampsRequest) \
  X(234, SetPushNotificationEncryptionKeyRequest) \
  X(236, BasicGlobalPermissionsRequest) \
  X(238, SetBasicGlobalPermissionsRequest) \
  X(241, SetRoomNotificationsMutedRequest) \
  X(243, RenewWebApiAccessTokenRequest) \
  X(245, SendScreenVideoFrameRequest) \
  X(257, ServerCrashReportsRequest) \
  X(259, DeleteServerCrashReportsRequest) \
  X(261, SetRemoteControlEnabledRequest) \
  X(264, SetIssueAssigneesRequest) \
  X(266, SetAttachmentFileChecksumRequest) \
  X(268, SetIdleStateRequest) \
  X(270, SetPresenceStatusRequest) \
  X(272, SetUserIntercomSummaryRequest) \
  X(274, SetTextMessageUserReactionRequest) \
  X(276, SetTextMessageTypeRequest) \
  X(278, SetTextMessagePriorityRequest) \
  X(280, SetIssueTypeRequest) \
  X(282, SetIssueStatusRequest) \
  X(284, SetMeetingDateTimeDurationRequest) \
  X(286, UserSessionInfosRequest) \
  X(288, DeleteUserSessionRequest) \
  X(293, BasicPublicRoomPermissionsRequest) \
  X(295, SetBasicPublicRoomPermissionsRequest) \
  X(298, SetSpecificRoomPermissionsRequest) \
  X(300, SetPersonalGlobalPermissionsRequest) \
  X(302, SetPersonalRoomPermissionsRequest) \
  X(304, ForceUserToChangeItsPasswordRequest) \
  X(306, BasicPrivateRoomPermissionsRequest) \
  X(308, SetBasicPrivateRoomPermissionsRequest) \
  X(311, KeyFrameForScreenSharingRequiredRequest) \
  X(319, DirectoryServerOptionsRequest) \
  X(321, SetDirectoryServerOptionsRequest) \
  X(329, ServerPushNotificationOptionsRequest) \
  X(331, SetServerPushNotificationOptionsRequest) \
  X(334, TestPushNotificationRequest) \
  X(336, SmtpServerOptionsRequest) \
  X(338, SetSmtpServerOptionsRequest) \
  X(341, SendTestEmailRequest) \
  X(343, UserSelfRegistrationOptionsRequest) \
  X(345, SetUserSelfRegistrationOptionsRequest) \
  X(360, ClearChatHistoryRequest) \
  X(362, ImportUsersRequest) \
  X(364, SetAutoAddNewUsersToRoomRequest) \
  X(366, SetCanUsersSelfAddToRoomRequest) \
  X(368, SetCanUsersSelfRemoveFromRoomRequest) \
  X(370, ClonePublicRoomRequest) \
  X(372, AddUserToPublicRoomsRequest) \
  X(374, MoveAttachmentToAnotherTextMessageRequest) \
  X(376, TextMessagesInRoomRequest) \
  X(378, TransmitVideoFrameRequest) \
  X(383, ClearStorageCacheRequest) \
  X(385, TextMessageBundleRequest) \
  X(387, SetUserPushNotificationOptionsRequest) \
  X(396, SetClientDeviceTokenRequest) \
  X(398, FirebaseOptionsRequest) \
  X(405, RoomPicturesChecksumRequest) \
  X(407, RoomPictureRequest) \
  X(410, SetRoomPictureRequest) \
  X(412, WebClientOptionsRequest) \
  X(414, SetWebClientOptionsRequest) \
  X(417, StartCallRequest) \
  X(419, EndCallRequest) \
  X(421, AcceptCallRequest) \
  /* end of the handlers */
// clang-format on
