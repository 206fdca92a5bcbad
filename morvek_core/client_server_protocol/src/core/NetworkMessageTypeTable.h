#pragma once

// The registry of message types: the one list in the source of every type id of the native
// protocol. Everything that is decided per type is generated from it: the named values and
// texts of NetworkMessageType, compression, the masking of log lines, and the dispatch of
// creation from bytes, copies and error responses (impl/MessageClassDispatch.h).
//
// One row per type, grouped by the source directory of its classes:
//   X(id, Name, compression, secret, Class, errorResponse)
//   - id, Name: the 16-bit type id and its name, which is also the name of its message class.
//   - compression: Compressible, or NeverCompressed for the picture, audio and video types.
//   - secret: Secret when the class holds a password, key, session id, token or code, so that
//     log lines built from its argument list show texts and byte arrays by their length only.
//   - Class: NotBuilt until the class is written, then the class itself (the same word as Name).
//     Naming it here is all it takes to join creation from bytes, copies and the checks.
//   - errorResponse: ErrorResponse for the requests that a refusal answers with their own
//     response (id + 1, or 6 for 78) built from a request id and an error, else NoErrorResponse.
//
// Besides the rows the type has the values 0 (Unknown) and 32512, the mark that stands in
// place of the type id of a compressed message (NetworkMessageWithCompressedArgsDataMark).

namespace client_server_protocol {

// The Class column of a row whose message class is not written yet.
struct NotBuilt {};

namespace registry_column {
inline constexpr bool Compressible = true;
inline constexpr bool NeverCompressed = false;
inline constexpr bool Secret = true;
inline constexpr bool NoSecret = false;
inline constexpr bool ErrorResponse = true;
inline constexpr bool NoErrorResponse = false;
}  // namespace registry_column

}  // namespace client_server_protocol

// clang-format off
#define MORVEK_NETWORK_MESSAGE_TYPES(X) \
  /* handshake_login_logout/ */ \
  X(1, HandshakeRequest, Compressible, NoSecret, HandshakeRequest, ErrorResponse) \
  X(2, HandshakeResponse, Compressible, NoSecret, HandshakeResponse, NoErrorResponse) \
  X(6, InitConnectionResponse, Compressible, NoSecret, InitConnectionResponse, NoErrorResponse) \
  X(7, LoginRequest, Compressible, Secret, LoginRequest, ErrorResponse) \
  X(8, LoginResponse, Compressible, Secret, LoginResponse, NoErrorResponse) \
  X(78, InitConnectionRequest, Compressible, Secret, InitConnectionRequest, ErrorResponse) \
  X(159, LogoutRequest, Compressible, NoSecret, LogoutRequest, ErrorResponse) \
  X(160, LogoutResponse, Compressible, NoSecret, LogoutResponse, NoErrorResponse) \
  X(243, RenewWebApiAccessTokenRequest, Compressible, NoSecret, RenewWebApiAccessTokenRequest, NoErrorResponse) \
  X(244, RenewWebApiAccessTokenResponse, Compressible, Secret, RenewWebApiAccessTokenResponse, NoErrorResponse) \
  /* permissions/ */ \
  X(298, SetSpecificRoomPermissionsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(299, SetSpecificRoomPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(300, SetPersonalGlobalPermissionsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(301, SetPersonalGlobalPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(302, SetPersonalRoomPermissionsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(303, SetPersonalRoomPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* permissions/basic_global/ */ \
  X(236, BasicGlobalPermissionsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(237, BasicGlobalPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(238, SetBasicGlobalPermissionsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(239, SetBasicGlobalPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(240, BasicGlobalPermissionsChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* permissions/private_room/ */ \
  X(306, BasicPrivateRoomPermissionsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(307, BasicPrivateRoomPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(308, SetBasicPrivateRoomPermissionsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(309, SetBasicPrivateRoomPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(310, BasicPrivateRoomPermissionsChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* permissions/public_room/ */ \
  X(293, BasicPublicRoomPermissionsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(294, BasicPublicRoomPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(295, SetBasicPublicRoomPermissionsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(296, SetBasicPublicRoomPermissionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(297, BasicPublicRoomPermissionsChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* presence_status/ */ \
  X(14, PresenceStatusesRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(15, PresenceStatusesResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(16, PresenceStatusChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(268, SetIdleStateRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(269, SetIdleStateResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(270, SetPresenceStatusRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(271, SetPresenceStatusResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* push_notifications/ */ \
  X(234, SetPushNotificationEncryptionKeyRequest, Compressible, Secret, NotBuilt, ErrorResponse) \
  X(235, SetPushNotificationEncryptionKeyResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(387, SetUserPushNotificationOptionsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(388, SetUserPushNotificationOptionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(396, SetClientDeviceTokenRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(397, SetClientDeviceTokenResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(398, FirebaseOptionsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(399, FirebaseOptionsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(400, FirebaseOptionsChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* the top directory */ \
  X(52, TypingStateBroadcast, Compressible, NoSecret, TypingStateBroadcast, NoErrorResponse) \
  X(69, DataSyncRequiredEvent, Compressible, NoSecret, DataSyncRequiredEvent, NoErrorResponse) \
  X(70, ServerErrorEvent, Compressible, NoSecret, ServerErrorEvent, NoErrorResponse) \
  X(153, UdpCryptKeyChangedEvent, Compressible, Secret, UdpCryptKeyChangedEvent, NoErrorResponse) \
  /* server_property/directory_server_options/ */ \
  X(319, DirectoryServerOptionsRequest, Compressible, NoSecret, DirectoryServerOptionsRequest, NoErrorResponse) \
  X(320, DirectoryServerOptionsResponse, Compressible, Secret, DirectoryServerOptionsResponse, NoErrorResponse) \
  X(321, SetDirectoryServerOptionsRequest, Compressible, Secret, SetDirectoryServerOptionsRequest, NoErrorResponse) \
  X(322, SetDirectoryServerOptionsResponse, Compressible, NoSecret, SetDirectoryServerOptionsResponse, NoErrorResponse) \
  X(323, DirectoryServerOptionsChangedEvent, Compressible, Secret, DirectoryServerOptionsChangedEvent, NoErrorResponse) \
  /* server_property/server_push_notification_options/ */ \
  X(329, ServerPushNotificationOptionsRequest, Compressible, NoSecret, ServerPushNotificationOptionsRequest, NoErrorResponse) \
  X(330, ServerPushNotificationOptionsResponse, Compressible, Secret, ServerPushNotificationOptionsResponse, NoErrorResponse) \
  X(331, SetServerPushNotificationOptionsRequest, Compressible, Secret, SetServerPushNotificationOptionsRequest, NoErrorResponse) \
  X(332, SetServerPushNotificationOptionsResponse, Compressible, NoSecret, SetServerPushNotificationOptionsResponse, NoErrorResponse) \
  X(333, ServerPushNotificationOptionsChangedEvent, Compressible, Secret, ServerPushNotificationOptionsChangedEvent, NoErrorResponse) \
  X(334, TestPushNotificationRequest, Compressible, NoSecret, TestPushNotificationRequest, NoErrorResponse) \
  X(335, TestPushNotificationResponse, Compressible, NoSecret, TestPushNotificationResponse, NoErrorResponse) \
  /* server_property/smtp_server_options/ */ \
  X(336, SmtpServerOptionsRequest, Compressible, NoSecret, SmtpServerOptionsRequest, NoErrorResponse) \
  X(337, SmtpServerOptionsResponse, Compressible, Secret, SmtpServerOptionsResponse, NoErrorResponse) \
  X(338, SetSmtpServerOptionsRequest, Compressible, Secret, SetSmtpServerOptionsRequest, NoErrorResponse) \
  X(339, SetSmtpServerOptionsResponse, Compressible, NoSecret, SetSmtpServerOptionsResponse, NoErrorResponse) \
  X(340, SmtpServerOptionsChangedEvent, Compressible, Secret, SmtpServerOptionsChangedEvent, NoErrorResponse) \
  X(341, SendTestEmailRequest, Compressible, NoSecret, SendTestEmailRequest, NoErrorResponse) \
  X(342, SendTestEmailResponse, Compressible, NoSecret, SendTestEmailResponse, NoErrorResponse) \
  /* server_property/user_self_registration_options/ */ \
  X(343, UserSelfRegistrationOptionsRequest, Compressible, NoSecret, UserSelfRegistrationOptionsRequest, NoErrorResponse) \
  X(344, UserSelfRegistrationOptionsResponse, Compressible, NoSecret, UserSelfRegistrationOptionsResponse, NoErrorResponse) \
  X(345, SetUserSelfRegistrationOptionsRequest, Compressible, NoSecret, SetUserSelfRegistrationOptionsRequest, NoErrorResponse) \
  X(346, SetUserSelfRegistrationOptionsResponse, Compressible, NoSecret, SetUserSelfRegistrationOptionsResponse, NoErrorResponse) \
  X(347, UserSelfRegistrationOptionsChangedEvent, Compressible, NoSecret, UserSelfRegistrationOptionsChangedEvent, NoErrorResponse) \
  /* server_property/web_client_options/ */ \
  X(412, WebClientOptionsRequest, Compressible, NoSecret, WebClientOptionsRequest, NoErrorResponse) \
  X(413, WebClientOptionsResponse, Compressible, NoSecret, WebClientOptionsResponse, NoErrorResponse) \
  X(414, SetWebClientOptionsRequest, Compressible, NoSecret, SetWebClientOptionsRequest, NoErrorResponse) \
  X(415, SetWebClientOptionsResponse, Compressible, NoSecret, SetWebClientOptionsResponse, NoErrorResponse) \
  X(416, WebClientOptionsChangedEvent, Compressible, NoSecret, WebClientOptionsChangedEvent, NoErrorResponse) \
  /* user/ */ \
  X(99, UsersByUserIdsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(100, UsersByUserIdsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user/create/ */ \
  X(90, CreateUserRequest, Compressible, Secret, NotBuilt, NoErrorResponse) \
  X(91, CreateUserResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user/import_users/ */ \
  X(362, ImportUsersRequest, Compressible, Secret, NotBuilt, NoErrorResponse) \
  X(363, ImportUsersResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user/search/ */ \
  X(206, SearchUserRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(207, SearchUserResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user/update/ */ \
  X(105, SetUserNameRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(106, SetUserNameResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(107, SetUserPasswordRequest, Compressible, Secret, NotBuilt, NoErrorResponse) \
  X(108, SetUserPasswordResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(172, SetUserProfileFieldsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(173, SetUserProfileFieldsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(174, SetUserAdminRoleRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(175, SetUserAdminRoleResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(178, SetUserStatusRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(179, SetUserStatusResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(304, ForceUserToChangeItsPasswordRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(305, ForceUserToChangeItsPasswordResponse, Compressible, Secret, NotBuilt, NoErrorResponse) \
  /* user_picture/ */ \
  X(17, UserPicturesChecksumRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(18, UserPicturesChecksumResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(19, UserPictureRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(20, UserPictureResponse, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(132, UserPictureChangedEvent, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(176, SetUserPictureRequest, NeverCompressed, NoSecret, NotBuilt, ErrorResponse) \
  X(177, SetUserPictureResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(208, UserThumbnailsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(209, UserThumbnailsResponse, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_registration/ */ \
  X(212, IsUserNameAvailableRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(213, IsUserNameAvailableResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(348, UserSelfRegistrationRequirementsRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(349, UserSelfRegistrationRequirementsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_registration/check_email_address_verification_code/ */ \
  X(354, CheckEmailAddressVerificationCodeRequest, Compressible, Secret, NotBuilt, NoErrorResponse) \
  X(355, CheckEmailAddressVerificationCodeResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_registration/send_email_address_verification_code/ */ \
  X(352, SendEmailAddressVerificationCodeRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(353, SendEmailAddressVerificationCodeResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_registration/user_self_registration/ */ \
  X(350, UserSelfRegistrationRequest, Compressible, Secret, NotBuilt, NoErrorResponse) \
  X(351, UserSelfRegistrationResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_session/ */ \
  X(286, UserSessionInfosRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(287, UserSessionInfosResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(288, DeleteUserSessionRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(289, DeleteUserSessionResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(290, UserSessionCreatedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(291, UserSessionDeletedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(292, UserSessionInfoChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/ */ \
  X(61, AttachmentSummaryChecksumsRequest, Compressible, NoSecret, AttachmentSummaryChecksumsRequest, NoErrorResponse) \
  X(62, AttachmentSummaryChecksumsResponse, Compressible, NoSecret, AttachmentSummaryChecksumsResponse, NoErrorResponse) \
  X(63, AttachmentPagesRequest, Compressible, NoSecret, AttachmentPagesRequest, NoErrorResponse) \
  X(64, AttachmentPagesResponse, Compressible, NoSecret, AttachmentPagesResponse, NoErrorResponse) \
  X(65, AttachmentIdToLastModifiedRequest, Compressible, NoSecret, AttachmentIdToLastModifiedRequest, NoErrorResponse) \
  X(66, AttachmentIdToLastModifiedResponse, Compressible, NoSecret, AttachmentIdToLastModifiedResponse, NoErrorResponse) \
  X(114, AttachmentsRequest, Compressible, NoSecret, AttachmentsRequest, NoErrorResponse) \
  X(115, AttachmentsResponse, Compressible, NoSecret, AttachmentsResponse, NoErrorResponse) \
  /* attachment/create/ */ \
  X(112, CreateAttachmentRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(113, CreateAttachmentResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(116, AttachmentCreatedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/delete/ */ \
  X(36, AttachmentDeletedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(192, DeleteAttachmentRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(193, DeleteAttachmentResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/download/ */ \
  X(42, AttachmentChunkRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(43, AttachmentChunkResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/move_to_another_text_message/ */ \
  X(374, MoveAttachmentToAnotherTextMessageRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(375, MoveAttachmentToAnotherTextMessageResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/thumbnail/ */ \
  X(110, AttachmentThumbnailRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(111, AttachmentThumbnailResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(137, SetAttachmentThumbnailRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(138, SetAttachmentThumbnailResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/update/ */ \
  X(74, UpdateAttachmentStateRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(75, UpdateAttachmentStateResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(117, AttachmentChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(190, RenameAttachmentRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(191, RenameAttachmentResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(266, SetAttachmentFileChecksumRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(267, SetAttachmentFileChecksumResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* attachment/upload/ */ \
  X(39, AppendAttachmentChunkRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(40, AppendAttachmentChunkResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(41, AttachmentUploadProgressEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(46, AttachmentChecksumCalculationProgressBroadcast, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(76, AttachmentFileInfoRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(77, AttachmentFileInfoResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* call/ */ \
  X(417, StartCallRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(418, StartCallResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(419, EndCallRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(420, EndCallResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(421, AcceptCallRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(422, AcceptCallResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(423, IncomingCallEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(424, CallAcceptedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(425, CallEndedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* diagnostics/ */ \
  X(9, SetUserSessionDiagnosticSettingsRequest, Compressible, NoSecret, SetUserSessionDiagnosticSettingsRequest, ErrorResponse) \
  X(10, SetUserSessionDiagnosticSettingsResponse, Compressible, NoSecret, SetUserSessionDiagnosticSettingsResponse, NoErrorResponse) \
  X(157, SimulateServerCrashRequest, Compressible, NoSecret, SimulateServerCrashRequest, ErrorResponse) \
  X(158, SimulateServerCrashResponse, Compressible, NoSecret, SimulateServerCrashResponse, NoErrorResponse) \
  X(383, ClearStorageCacheRequest, Compressible, NoSecret, ClearStorageCacheRequest, NoErrorResponse) \
  X(384, ClearStorageCacheResponse, Compressible, NoSecret, ClearStorageCacheResponse, NoErrorResponse) \
  /* diagnostics/ping/ */ \
  X(3, TcpPingRequest, Compressible, NoSecret, TcpPingRequest, ErrorResponse) \
  X(4, TcpPingResponse, Compressible, NoSecret, TcpPingResponse, NoErrorResponse) \
  X(149, PingScoresRequest, Compressible, NoSecret, PingScoresRequest, NoErrorResponse) \
  X(150, PingScoresResponse, Compressible, NoSecret, PingScoresResponse, NoErrorResponse) \
  X(151, PingTimesRequest, Compressible, NoSecret, PingTimesRequest, NoErrorResponse) \
  X(152, PingTimesResponse, Compressible, NoSecret, PingTimesResponse, NoErrorResponse) \
  X(381, UdpPingRequest, Compressible, NoSecret, UdpPingRequest, ErrorResponse) \
  X(382, UdpPingResponse, Compressible, NoSecret, UdpPingResponse, NoErrorResponse) \
  /* diagnostics/server_crash_reports/ */ \
  X(257, ServerCrashReportsRequest, Compressible, NoSecret, ServerCrashReportsRequest, NoErrorResponse) \
  X(258, ServerCrashReportsResponse, Compressible, NoSecret, ServerCrashReportsResponse, NoErrorResponse) \
  X(259, DeleteServerCrashReportsRequest, Compressible, NoSecret, DeleteServerCrashReportsRequest, ErrorResponse) \
  X(260, DeleteServerCrashReportsResponse, Compressible, NoSecret, DeleteServerCrashReportsResponse, NoErrorResponse) \
  /* diagnostics/server_health/ */ \
  X(143, ServerHealthRequest, Compressible, NoSecret, ServerHealthRequest, NoErrorResponse) \
  X(144, ServerHealthResponse, Compressible, NoSecret, ServerHealthResponse, NoErrorResponse) \
  /* invitations/ */ \
  X(248, SendInviteRequest, Compressible, NoSecret, SendInviteRequest, ErrorResponse) \
  X(249, SendInviteResponse, Compressible, NoSecret, SendInviteResponse, NoErrorResponse) \
  X(250, InviteReceivedEvent, Compressible, NoSecret, InviteReceivedEvent, NoErrorResponse) \
  X(251, AcceptInviteRequest, Compressible, NoSecret, AcceptInviteRequest, ErrorResponse) \
  X(252, AcceptInviteResponse, Compressible, NoSecret, AcceptInviteResponse, NoErrorResponse) \
  X(253, InviteAcceptedEvent, Compressible, NoSecret, InviteAcceptedEvent, NoErrorResponse) \
  X(254, DeclineInviteRequest, Compressible, NoSecret, DeclineInviteRequest, ErrorResponse) \
  X(255, DeclineInviteResponse, Compressible, NoSecret, DeclineInviteResponse, NoErrorResponse) \
  X(256, InviteDeclinedEvent, Compressible, NoSecret, InviteDeclinedEvent, NoErrorResponse) \
  /* nudge/ */ \
  X(229, SendNudgeRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(230, SendNudgeResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(231, NudgeEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* room/ */ \
  X(96, RoomsByRoomIdsRequest, Compressible, NoSecret, RoomsByRoomIdsRequest, NoErrorResponse) \
  X(97, RoomsByRoomIdsResponse, Compressible, NoSecret, RoomsByRoomIdsResponse, NoErrorResponse) \
  X(180, CreatePublicRoomRequest, Compressible, NoSecret, CreatePublicRoomRequest, ErrorResponse) \
  X(181, CreatePublicRoomResponse, Compressible, NoSecret, CreatePublicRoomResponse, NoErrorResponse) \
  X(182, DeleteRoomRequest, Compressible, NoSecret, DeleteRoomRequest, ErrorResponse) \
  X(183, DeleteRoomResponse, Compressible, NoSecret, DeleteRoomResponse, NoErrorResponse) \
  X(184, RenamePublicRoomRequest, Compressible, NoSecret, RenamePublicRoomRequest, ErrorResponse) \
  X(185, RenamePublicRoomResponse, Compressible, NoSecret, RenamePublicRoomResponse, NoErrorResponse) \
  X(186, CreatePrivateRoomRequest, Compressible, NoSecret, CreatePrivateRoomRequest, ErrorResponse) \
  X(187, CreatePrivateRoomResponse, Compressible, NoSecret, CreatePrivateRoomResponse, NoErrorResponse) \
  X(360, ClearChatHistoryRequest, Compressible, NoSecret, ClearChatHistoryRequest, NoErrorResponse) \
  X(361, ClearChatHistoryResponse, Compressible, NoSecret, ClearChatHistoryResponse, NoErrorResponse) \
  X(364, SetAutoAddNewUsersToRoomRequest, Compressible, NoSecret, SetAutoAddNewUsersToRoomRequest, NoErrorResponse) \
  X(365, SetAutoAddNewUsersToRoomResponse, Compressible, NoSecret, SetAutoAddNewUsersToRoomResponse, NoErrorResponse) \
  X(366, SetCanUsersSelfAddToRoomRequest, Compressible, NoSecret, SetCanUsersSelfAddToRoomRequest, NoErrorResponse) \
  X(367, SetCanUsersSelfAddToRoomResponse, Compressible, NoSecret, SetCanUsersSelfAddToRoomResponse, NoErrorResponse) \
  X(368, SetCanUsersSelfRemoveFromRoomRequest, Compressible, NoSecret, SetCanUsersSelfRemoveFromRoomRequest, NoErrorResponse) \
  X(369, SetCanUsersSelfRemoveFromRoomResponse, Compressible, NoSecret, SetCanUsersSelfRemoveFromRoomResponse, NoErrorResponse) \
  X(370, ClonePublicRoomRequest, Compressible, NoSecret, ClonePublicRoomRequest, NoErrorResponse) \
  X(371, ClonePublicRoomResponse, Compressible, NoSecret, ClonePublicRoomResponse, NoErrorResponse) \
  /* room_picture/ */ \
  X(405, RoomPicturesChecksumRequest, Compressible, NoSecret, RoomPicturesChecksumRequest, NoErrorResponse) \
  X(406, RoomPicturesChecksumResponse, Compressible, NoSecret, RoomPicturesChecksumResponse, NoErrorResponse) \
  X(407, RoomPictureRequest, Compressible, NoSecret, RoomPictureRequest, NoErrorResponse) \
  X(408, RoomPictureResponse, Compressible, NoSecret, RoomPictureResponse, NoErrorResponse) \
  X(409, RoomPictureChangedEvent, Compressible, NoSecret, RoomPictureChangedEvent, NoErrorResponse) \
  X(410, SetRoomPictureRequest, Compressible, NoSecret, SetRoomPictureRequest, NoErrorResponse) \
  X(411, SetRoomPictureResponse, Compressible, NoSecret, SetRoomPictureResponse, NoErrorResponse) \
  /* screen_sharing_and_remote_control/ */ \
  X(135, NotifyScreenSharingFinishedCommand, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(136, ScreenSharingFinishedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(171, RemoteUserInputEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(245, SendScreenVideoFrameRequest, NeverCompressed, NoSecret, NotBuilt, ErrorResponse) \
  X(246, SendScreenVideoFrameResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(247, ScreenVideoFrameEvent, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(261, SetRemoteControlEnabledRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(262, SetRemoteControlEnabledResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(263, RemoteControlEnabledEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(311, KeyFrameForScreenSharingRequiredRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(312, KeyFrameForScreenSharingRequiredResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(313, KeyFrameForScreenSharingRequiredEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* telemetry/ */ \
  X(389, TelemetrySnapshotsRequest, Compressible, NoSecret, TelemetrySnapshotsRequest, NoErrorResponse) \
  X(390, TelemetrySnapshotsResponse, Compressible, NoSecret, TelemetrySnapshotsResponse, NoErrorResponse) \
  X(391, TelemetrySnapshotEvent, Compressible, NoSecret, TelemetrySnapshotEvent, NoErrorResponse) \
  X(392, SetTelemetryEventsEnabledRequest, Compressible, NoSecret, SetTelemetryEventsEnabledRequest, NoErrorResponse) \
  X(393, SetTelemetryEventsEnabledResponse, Compressible, NoSecret, SetTelemetryEventsEnabledResponse, NoErrorResponse) \
  /* text_message/create/ */ \
  X(119, TextMessageCreatedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(198, CreateTextMessageRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(199, CreateTextMessageResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* text_message/delete/ */ \
  X(29, TextMessageDeletedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(202, DeleteTextMessageRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(203, DeleteTextMessageResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* text_message/pagination/ */ \
  X(376, TextMessagesInRoomRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(377, TextMessagesInRoomResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* text_message/read_timestamps/ */ \
  X(232, SetTextMessagesReadTimestampsRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(233, SetTextMessagesReadTimestampsResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* text_message/sync/ */ \
  X(55, TextMessageSummaryChecksumsRequest, Compressible, NoSecret, TextMessageSummaryChecksumsRequest, NoErrorResponse) \
  X(56, TextMessageSummaryChecksumsResponse, Compressible, NoSecret, TextMessageSummaryChecksumsResponse, NoErrorResponse) \
  X(57, TextMessagePagesRequest, Compressible, NoSecret, TextMessagePagesRequest, NoErrorResponse) \
  X(58, TextMessagePagesResponse, Compressible, NoSecret, TextMessagePagesResponse, NoErrorResponse) \
  X(59, TextMessageIdToLastModifiedRequest, Compressible, NoSecret, TextMessageIdToLastModifiedRequest, NoErrorResponse) \
  X(60, TextMessageIdToLastModifiedResponse, Compressible, NoSecret, TextMessageIdToLastModifiedResponse, NoErrorResponse) \
  X(120, TextMessagesRequest, Compressible, NoSecret, TextMessagesRequest, NoErrorResponse) \
  X(121, TextMessagesResponse, Compressible, NoSecret, TextMessagesResponse, NoErrorResponse) \
  X(167, LatestTextMessagesInRoomRequest, Compressible, NoSecret, LatestTextMessagesInRoomRequest, NoErrorResponse) \
  X(168, LatestTextMessagesInRoomResponse, Compressible, NoSecret, LatestTextMessagesInRoomResponse, NoErrorResponse) \
  X(385, TextMessageBundleRequest, Compressible, NoSecret, TextMessageBundleRequest, NoErrorResponse) \
  X(386, TextMessageBundleResponse, Compressible, NoSecret, TextMessageBundleResponse, NoErrorResponse) \
  /* text_message/update/ */ \
  X(122, TextMessageChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(200, UpdateTextMessageRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(201, UpdateTextMessageResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(264, SetIssueAssigneesRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(265, SetIssueAssigneesResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(274, SetTextMessageUserReactionRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(275, SetTextMessageUserReactionResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(276, SetTextMessageTypeRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(277, SetTextMessageTypeResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(278, SetTextMessagePriorityRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(279, SetTextMessagePriorityResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(280, SetIssueTypeRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(281, SetIssueTypeResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(282, SetIssueStatusRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(283, SetIssueStatusResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(284, SetMeetingDateTimeDurationRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(285, SetMeetingDateTimeDurationResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_intercom/ */ \
  X(146, UserIntercomSummaryChangedEvent, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(147, UserIntercomSummariesRequest, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(148, UserIntercomSummariesResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(272, SetUserIntercomSummaryRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(273, SetUserIntercomSummaryResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  /* user_to_room_relation/ */ \
  X(92, UsersToRoomsChartRequest, Compressible, NoSecret, UsersToRoomsChartRequest, NoErrorResponse) \
  X(93, UsersToRoomsChartResponse, Compressible, NoSecret, UsersToRoomsChartResponse, NoErrorResponse) \
  X(188, SetRoomArchivedRequest, Compressible, NoSecret, SetRoomArchivedRequest, ErrorResponse) \
  X(189, SetRoomArchivedResponse, Compressible, NoSecret, SetRoomArchivedResponse, NoErrorResponse) \
  X(194, SetPublicRoomModeratorRequest, Compressible, NoSecret, SetPublicRoomModeratorRequest, ErrorResponse) \
  X(195, SetPublicRoomModeratorResponse, Compressible, NoSecret, SetPublicRoomModeratorResponse, NoErrorResponse) \
  X(210, SetRoomPinnedRequest, Compressible, NoSecret, SetRoomPinnedRequest, ErrorResponse) \
  X(211, SetRoomPinnedResponse, Compressible, NoSecret, SetRoomPinnedResponse, NoErrorResponse) \
  X(225, AddUserToPublicRoomRequest, Compressible, NoSecret, AddUserToPublicRoomRequest, ErrorResponse) \
  X(226, AddUserToPublicRoomResponse, Compressible, NoSecret, AddUserToPublicRoomResponse, NoErrorResponse) \
  X(227, RemoveUserFromPublicRoomRequest, Compressible, NoSecret, RemoveUserFromPublicRoomRequest, ErrorResponse) \
  X(228, RemoveUserFromPublicRoomResponse, Compressible, NoSecret, RemoveUserFromPublicRoomResponse, NoErrorResponse) \
  X(241, SetRoomNotificationsMutedRequest, Compressible, NoSecret, SetRoomNotificationsMutedRequest, ErrorResponse) \
  X(242, SetRoomNotificationsMutedResponse, Compressible, NoSecret, SetRoomNotificationsMutedResponse, NoErrorResponse) \
  X(372, AddUserToPublicRoomsRequest, Compressible, NoSecret, AddUserToPublicRoomsRequest, ErrorResponse) \
  X(373, AddUserToPublicRoomsResponse, Compressible, NoSecret, AddUserToPublicRoomsResponse, NoErrorResponse) \
  /* video/ */ \
  X(51, CameraSnapshotBroadcast, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(163, TransmitSvcVideoFrameRequest, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(164, TransmitSvcVideoFrameResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(165, SvcVideoFrameEvent, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(166, SvcVideoFrameEventConfirmationCommand, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(378, TransmitVideoFrameRequest, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(379, TransmitVideoFrameResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(380, VideoFrameEvent, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  /* voip/ */ \
  X(161, TransmitAudioFrameCommand, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(162, AudioFrameEvent, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(223, SetVoIPDeviceTokenRequest, Compressible, NoSecret, NotBuilt, ErrorResponse) \
  X(224, SetVoIPDeviceTokenResponse, Compressible, NoSecret, NotBuilt, NoErrorResponse) \
  X(394, TransmitOpusFrameCommand, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse) \
  X(395, OpusFrameEvent, NeverCompressed, NoSecret, NotBuilt, NoErrorResponse)
// clang-format on
