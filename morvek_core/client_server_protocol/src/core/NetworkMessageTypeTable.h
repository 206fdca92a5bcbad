/*
 * Lists the protocol's message types as one X-macro, which an including file expands by passing
 * its own six-parameter row macro, so each expansion can turn the same rows into different code.
 * Rows follow one another with no separator, so the row macro must supply the comma or semicolon
 * it needs. The flag columns are bare words that get a value only when the row macro resolves them
 * in registry_column. Ids run in directory order, not numeric order (8 is followed by 78). Inside
 * the table use only block comments: a line comment would swallow every row after it through the
 * backslash continuations.
 */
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
// Row macros can reach these six words by qualifying the column parameter:
// registry_column::compression becomes registry_column::Compressible, which is true. Being
// constexpr, the result can serve as a template argument, in if constexpr or in a static_assert,
// and inline gives one definition across all files that include the header. The separate namespace
// keeps such short words from clashing with other names of the protocol. This value permits
// compression for a type; the table holds no size limit or other condition for when it happens.
inline constexpr bool Compressible = true;
// The flag belongs to one type id, not to a whole exchange, so the two directions can differ.
// SetUserPictureRequest (176) carries the picture and is NeverCompressed, while its answer 177 is
// Compressible; likewise the video frame types 378 and 380 are NeverCompressed, but the response
// 379 between them is not. Encoded media such as Opus frames has little redundancy left, so a
// second compression would cost time and save next to nothing.
inline constexpr bool NeverCompressed = false;
inline constexpr bool Secret = true;
inline constexpr bool NoSecret = false;
// Goes on the row of the request, never on that of the response. A new row with this flag also
// needs a row for the response at id + 1, whose class can be built from a request id and an error:
// LogoutRequest (159) is refused with 160, SetRoomPinnedRequest (210) with 211.
// InitConnectionRequest (78) is the exception, as the table has no 79 and its response has the
// lower id 6. Another pair that is not adjacent would need its own special case wherever the
// response id is worked out.
inline constexpr bool ErrorResponse = true;
// Besides responses, events, broadcasts and commands, many requests carry this value too, so
// neither a name ending in Request nor the presence of a row at id + 1 shows that an error
// response can be built. PresenceStatusesRequest (14) has its response at 15 and StartCallRequest
// (417) has one at 418, yet both are NoErrorResponse. Code that has to refuse a request must
// therefore consult this column and handle the false case, rather than add one to the id and
// assume that the class there accepts an error.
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
  X(298, SetSpecificRoomPermissionsRequest, Compressible, NoSecret, SetSpecificRoomPermissionsRequest, ErrorResponse) \
  X(299, SetSpecificRoomPermissionsResponse, Compressible, NoSecret, SetSpecificRoomPermissionsResponse, NoErrorResponse) \
  X(300, SetPersonalGlobalPermissionsRequest, Compressible, NoSecret, SetPersonalGlobalPermissionsRequest, ErrorResponse) \
  X(301, SetPersonalGlobalPermissionsResponse, Compressible, NoSecret, SetPersonalGlobalPermissionsResponse, NoErrorResponse) \
  X(302, SetPersonalRoomPermissionsRequest, Compressible, NoSecret, SetPersonalRoomPermissionsRequest, ErrorResponse) \
  X(303, SetPersonalRoomPermissionsResponse, Compressible, NoSecret, SetPersonalRoomPermissionsResponse, NoErrorResponse) \
  /* permissions/basic_global/ */ \
  X(236, BasicGlobalPermissionsRequest, Compressible, NoSecret, BasicGlobalPermissionsRequest, NoErrorResponse) \
  X(237, BasicGlobalPermissionsResponse, Compressible, NoSecret, BasicGlobalPermissionsResponse, NoErrorResponse) \
  X(238, SetBasicGlobalPermissionsRequest, Compressible, NoSecret, SetBasicGlobalPermissionsRequest, ErrorResponse) \
  X(239, SetBasicGlobalPermissionsResponse, Compressible, NoSecret, SetBasicGlobalPermissionsResponse, NoErrorResponse) \
  X(240, BasicGlobalPermissionsChangedEvent, Compressible, NoSecret, BasicGlobalPermissionsChangedEvent, NoErrorResponse) \
  /* permissions/private_room/ */ \
  X(306, BasicPrivateRoomPermissionsRequest, Compressible, NoSecret, BasicPrivateRoomPermissionsRequest, NoErrorResponse) \
  X(307, BasicPrivateRoomPermissionsResponse, Compressible, NoSecret, BasicPrivateRoomPermissionsResponse, NoErrorResponse) \
  X(308, SetBasicPrivateRoomPermissionsRequest, Compressible, NoSecret, SetBasicPrivateRoomPermissionsRequest, ErrorResponse) \
  X(309, SetBasicPrivateRoomPermissionsResponse, Compressible, NoSecret, SetBasicPrivateRoomPermissionsResponse, NoErrorResponse) \
  X(310, BasicPrivateRoomPermissionsChangedEvent, Compressible, NoSecret, BasicPrivateRoomPermissionsChangedEvent, NoErrorResponse) \
  /* permissions/public_room/ */ \
  X(293, BasicPublicRoomPermissionsRequest, Compressible, NoSecret, BasicPublicRoomPermissionsRequest, NoErrorResponse) \
  X(294, BasicPublicRoomPermissionsResponse, Compressible, NoSecret, BasicPublicRoomPermissionsResponse, NoErrorResponse) \
  X(295, SetBasicPublicRoomPermissionsRequest, Compressible, NoSecret, SetBasicPublicRoomPermissionsRequest, ErrorResponse) \
  X(296, SetBasicPublicRoomPermissionsResponse, Compressible, NoSecret, SetBasicPublicRoomPermissionsResponse, NoErrorResponse) \
  X(297, BasicPublicRoomPermissionsChangedEvent, Compressible, NoSecret, BasicPublicRoomPermissionsChangedEvent, NoErrorResponse) \
  /* presence_status/ */ \
  X(14, PresenceStatusesRequest, Compressible, NoSecret, PresenceStatusesRequest, NoErrorResponse) \
  X(15, PresenceStatusesResponse, Compressible, NoSecret, PresenceStatusesResponse, NoErrorResponse) \
  X(16, PresenceStatusChangedEvent, Compressible, NoSecret, PresenceStatusChangedEvent, NoErrorResponse) \
  X(268, SetIdleStateRequest, Compressible, NoSecret, SetIdleStateRequest, ErrorResponse) \
  X(269, SetIdleStateResponse, Compressible, NoSecret, SetIdleStateResponse, NoErrorResponse) \
  X(270, SetPresenceStatusRequest, Compressible, NoSecret, SetPresenceStatusRequest, ErrorResponse) \
  X(271, SetPresenceStatusResponse, Compressible, NoSecret, SetPresenceStatusResponse, NoErrorResponse) \
  /* push_notifications/ */ \
  X(234, SetPushNotificationEncryptionKeyRequest, Compressible, Secret, SetPushNotificationEncryptionKeyRequest, ErrorResponse) \
  X(235, SetPushNotificationEncryptionKeyResponse, Compressible, NoSecret, SetPushNotificationEncryptionKeyResponse, NoErrorResponse) \
  X(387, SetUserPushNotificationOptionsRequest, Compressible, NoSecret, SetUserPushNotificationOptionsRequest, NoErrorResponse) \
  X(388, SetUserPushNotificationOptionsResponse, Compressible, NoSecret, SetUserPushNotificationOptionsResponse, NoErrorResponse) \
  X(396, SetClientDeviceTokenRequest, Compressible, NoSecret, SetClientDeviceTokenRequest, NoErrorResponse) \
  X(397, SetClientDeviceTokenResponse, Compressible, NoSecret, SetClientDeviceTokenResponse, NoErrorResponse) \
  X(398, FirebaseOptionsRequest, Compressible, NoSecret, FirebaseOptionsRequest, NoErrorResponse) \
  X(399, FirebaseOptionsResponse, Compressible, NoSecret, FirebaseOptionsResponse, NoErrorResponse) \
  X(400, FirebaseOptionsChangedEvent, Compressible, NoSecret, FirebaseOptionsChangedEvent, NoErrorResponse) \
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
  X(99, UsersByUserIdsRequest, Compressible, NoSecret, UsersByUserIdsRequest, NoErrorResponse) \
  X(100, UsersByUserIdsResponse, Compressible, NoSecret, UsersByUserIdsResponse, NoErrorResponse) \
  /* user/create/ */ \
  X(90, CreateUserRequest, Compressible, Secret, CreateUserRequest, NoErrorResponse) \
  X(91, CreateUserResponse, Compressible, NoSecret, CreateUserResponse, NoErrorResponse) \
  /* user/import_users/ */ \
  X(362, ImportUsersRequest, Compressible, Secret, ImportUsersRequest, NoErrorResponse) \
  X(363, ImportUsersResponse, Compressible, NoSecret, ImportUsersResponse, NoErrorResponse) \
  /* user/search/ */ \
  X(206, SearchUserRequest, Compressible, NoSecret, SearchUserRequest, NoErrorResponse) \
  X(207, SearchUserResponse, Compressible, NoSecret, SearchUserResponse, NoErrorResponse) \
  /* user/update/ */ \
  X(105, SetUserNameRequest, Compressible, NoSecret, SetUserNameRequest, NoErrorResponse) \
  X(106, SetUserNameResponse, Compressible, NoSecret, SetUserNameResponse, NoErrorResponse) \
  X(107, SetUserPasswordRequest, Compressible, Secret, SetUserPasswordRequest, NoErrorResponse) \
  X(108, SetUserPasswordResponse, Compressible, NoSecret, SetUserPasswordResponse, NoErrorResponse) \
  X(172, SetUserProfileFieldsRequest, Compressible, NoSecret, SetUserProfileFieldsRequest, ErrorResponse) \
  X(173, SetUserProfileFieldsResponse, Compressible, NoSecret, SetUserProfileFieldsResponse, NoErrorResponse) \
  X(174, SetUserAdminRoleRequest, Compressible, NoSecret, SetUserAdminRoleRequest, ErrorResponse) \
  X(175, SetUserAdminRoleResponse, Compressible, NoSecret, SetUserAdminRoleResponse, NoErrorResponse) \
  X(178, SetUserStatusRequest, Compressible, NoSecret, SetUserStatusRequest, ErrorResponse) \
  X(179, SetUserStatusResponse, Compressible, NoSecret, SetUserStatusResponse, NoErrorResponse) \
  X(304, ForceUserToChangeItsPasswordRequest, Compressible, NoSecret, ForceUserToChangeItsPasswordRequest, NoErrorResponse) \
  X(305, ForceUserToChangeItsPasswordResponse, Compressible, Secret, ForceUserToChangeItsPasswordResponse, NoErrorResponse) \
  /* user_picture/ */ \
  X(17, UserPicturesChecksumRequest, Compressible, NoSecret, UserPicturesChecksumRequest, NoErrorResponse) \
  X(18, UserPicturesChecksumResponse, Compressible, NoSecret, UserPicturesChecksumResponse, NoErrorResponse) \
  X(19, UserPictureRequest, Compressible, NoSecret, UserPictureRequest, NoErrorResponse) \
  X(20, UserPictureResponse, NeverCompressed, NoSecret, UserPictureResponse, NoErrorResponse) \
  X(132, UserPictureChangedEvent, NeverCompressed, NoSecret, UserPictureChangedEvent, NoErrorResponse) \
  X(176, SetUserPictureRequest, NeverCompressed, NoSecret, SetUserPictureRequest, ErrorResponse) \
  X(177, SetUserPictureResponse, Compressible, NoSecret, SetUserPictureResponse, NoErrorResponse) \
  X(208, UserThumbnailsRequest, Compressible, NoSecret, UserThumbnailsRequest, NoErrorResponse) \
  X(209, UserThumbnailsResponse, NeverCompressed, NoSecret, UserThumbnailsResponse, NoErrorResponse) \
  /* user_registration/ */ \
  X(212, IsUserNameAvailableRequest, Compressible, NoSecret, IsUserNameAvailableRequest, NoErrorResponse) \
  X(213, IsUserNameAvailableResponse, Compressible, NoSecret, IsUserNameAvailableResponse, NoErrorResponse) \
  X(348, UserSelfRegistrationRequirementsRequest, Compressible, NoSecret, UserSelfRegistrationRequirementsRequest, NoErrorResponse) \
  X(349, UserSelfRegistrationRequirementsResponse, Compressible, NoSecret, UserSelfRegistrationRequirementsResponse, NoErrorResponse) \
  /* user_registration/check_email_address_verification_code/ */ \
  X(354, CheckEmailAddressVerificationCodeRequest, Compressible, Secret, CheckEmailAddressVerificationCodeRequest, NoErrorResponse) \
  X(355, CheckEmailAddressVerificationCodeResponse, Compressible, NoSecret, CheckEmailAddressVerificationCodeResponse, NoErrorResponse) \
  /* user_registration/send_email_address_verification_code/ */ \
  X(352, SendEmailAddressVerificationCodeRequest, Compressible, NoSecret, SendEmailAddressVerificationCodeRequest, NoErrorResponse) \
  X(353, SendEmailAddressVerificationCodeResponse, Compressible, NoSecret, SendEmailAddressVerificationCodeResponse, NoErrorResponse) \
  /* user_registration/user_self_registration/ */ \
  X(350, UserSelfRegistrationRequest, Compressible, Secret, UserSelfRegistrationRequest, NoErrorResponse) \
  X(351, UserSelfRegistrationResponse, Compressible, NoSecret, UserSelfRegistrationResponse, NoErrorResponse) \
  /* user_session/ */ \
  X(286, UserSessionInfosRequest, Compressible, NoSecret, UserSessionInfosRequest, NoErrorResponse) \
  X(287, UserSessionInfosResponse, Compressible, NoSecret, UserSessionInfosResponse, NoErrorResponse) \
  X(288, DeleteUserSessionRequest, Compressible, NoSecret, DeleteUserSessionRequest, ErrorResponse) \
  X(289, DeleteUserSessionResponse, Compressible, NoSecret, DeleteUserSessionResponse, NoErrorResponse) \
  X(290, UserSessionCreatedEvent, Compressible, NoSecret, UserSessionCreatedEvent, NoErrorResponse) \
  X(291, UserSessionDeletedEvent, Compressible, NoSecret, UserSessionDeletedEvent, NoErrorResponse) \
  X(292, UserSessionInfoChangedEvent, Compressible, NoSecret, UserSessionInfoChangedEvent, NoErrorResponse) \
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
  X(112, CreateAttachmentRequest, Compressible, NoSecret, CreateAttachmentRequest, NoErrorResponse) \
  X(113, CreateAttachmentResponse, Compressible, NoSecret, CreateAttachmentResponse, NoErrorResponse) \
  X(116, AttachmentCreatedEvent, Compressible, NoSecret, AttachmentCreatedEvent, NoErrorResponse) \
  /* attachment/delete/ */ \
  X(36, AttachmentDeletedEvent, Compressible, NoSecret, AttachmentDeletedEvent, NoErrorResponse) \
  X(192, DeleteAttachmentRequest, Compressible, NoSecret, DeleteAttachmentRequest, ErrorResponse) \
  X(193, DeleteAttachmentResponse, Compressible, NoSecret, DeleteAttachmentResponse, NoErrorResponse) \
  /* attachment/download/ */ \
  X(42, AttachmentChunkRequest, Compressible, NoSecret, AttachmentChunkRequest, NoErrorResponse) \
  X(43, AttachmentChunkResponse, Compressible, NoSecret, AttachmentChunkResponse, NoErrorResponse) \
  /* attachment/move_to_another_text_message/ */ \
  X(374, MoveAttachmentToAnotherTextMessageRequest, Compressible, NoSecret, MoveAttachmentToAnotherTextMessageRequest, NoErrorResponse) \
  X(375, MoveAttachmentToAnotherTextMessageResponse, Compressible, NoSecret, MoveAttachmentToAnotherTextMessageResponse, NoErrorResponse) \
  /* attachment/thumbnail/ */ \
  X(110, AttachmentThumbnailRequest, Compressible, NoSecret, AttachmentThumbnailRequest, NoErrorResponse) \
  X(111, AttachmentThumbnailResponse, Compressible, NoSecret, AttachmentThumbnailResponse, NoErrorResponse) \
  X(137, SetAttachmentThumbnailRequest, Compressible, NoSecret, SetAttachmentThumbnailRequest, ErrorResponse) \
  X(138, SetAttachmentThumbnailResponse, Compressible, NoSecret, SetAttachmentThumbnailResponse, NoErrorResponse) \
  /* attachment/update/ */ \
  X(74, UpdateAttachmentStateRequest, Compressible, NoSecret, UpdateAttachmentStateRequest, ErrorResponse) \
  X(75, UpdateAttachmentStateResponse, Compressible, NoSecret, UpdateAttachmentStateResponse, NoErrorResponse) \
  X(117, AttachmentChangedEvent, Compressible, NoSecret, AttachmentChangedEvent, NoErrorResponse) \
  X(190, RenameAttachmentRequest, Compressible, NoSecret, RenameAttachmentRequest, ErrorResponse) \
  X(191, RenameAttachmentResponse, Compressible, NoSecret, RenameAttachmentResponse, NoErrorResponse) \
  X(266, SetAttachmentFileChecksumRequest, Compressible, NoSecret, SetAttachmentFileChecksumRequest, ErrorResponse) \
  X(267, SetAttachmentFileChecksumResponse, Compressible, NoSecret, SetAttachmentFileChecksumResponse, NoErrorResponse) \
  /* attachment/upload/ */ \
  X(39, AppendAttachmentChunkRequest, Compressible, NoSecret, AppendAttachmentChunkRequest, NoErrorResponse) \
  X(40, AppendAttachmentChunkResponse, Compressible, NoSecret, AppendAttachmentChunkResponse, NoErrorResponse) \
  X(41, AttachmentUploadProgressEvent, Compressible, NoSecret, AttachmentUploadProgressEvent, NoErrorResponse) \
  X(46, AttachmentChecksumCalculationProgressBroadcast, Compressible, NoSecret, AttachmentChecksumCalculationProgressBroadcast, NoErrorResponse) \
  X(76, AttachmentFileInfoRequest, Compressible, NoSecret, AttachmentFileInfoRequest, NoErrorResponse) \
  X(77, AttachmentFileInfoResponse, Compressible, NoSecret, AttachmentFileInfoResponse, NoErrorResponse) \
  /* call/ */ \
  X(417, StartCallRequest, Compressible, NoSecret, StartCallRequest, NoErrorResponse) \
  X(418, StartCallResponse, Compressible, NoSecret, StartCallResponse, NoErrorResponse) \
  X(419, EndCallRequest, Compressible, NoSecret, EndCallRequest, ErrorResponse) \
  X(420, EndCallResponse, Compressible, NoSecret, EndCallResponse, NoErrorResponse) \
  X(421, AcceptCallRequest, Compressible, NoSecret, AcceptCallRequest, NoErrorResponse) \
  X(422, AcceptCallResponse, Compressible, NoSecret, AcceptCallResponse, NoErrorResponse) \
  X(423, IncomingCallEvent, Compressible, NoSecret, IncomingCallEvent, NoErrorResponse) \
  X(424, CallAcceptedEvent, Compressible, NoSecret, CallAcceptedEvent, NoErrorResponse) \
  X(425, CallEndedEvent, Compressible, NoSecret, CallEndedEvent, NoErrorResponse) \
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
  X(229, SendNudgeRequest, Compressible, NoSecret, SendNudgeRequest, ErrorResponse) \
  X(230, SendNudgeResponse, Compressible, NoSecret, SendNudgeResponse, NoErrorResponse) \
  X(231, NudgeEvent, Compressible, NoSecret, NudgeEvent, NoErrorResponse) \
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
  X(135, NotifyScreenSharingFinishedCommand, Compressible, NoSecret, NotifyScreenSharingFinishedCommand, NoErrorResponse) \
  X(136, ScreenSharingFinishedEvent, Compressible, NoSecret, ScreenSharingFinishedEvent, NoErrorResponse) \
  X(171, RemoteUserInputEvent, Compressible, NoSecret, RemoteUserInputEvent, NoErrorResponse) \
  X(245, SendScreenVideoFrameRequest, NeverCompressed, NoSecret, SendScreenVideoFrameRequest, ErrorResponse) \
  X(246, SendScreenVideoFrameResponse, Compressible, NoSecret, SendScreenVideoFrameResponse, NoErrorResponse) \
  X(247, ScreenVideoFrameEvent, NeverCompressed, NoSecret, ScreenVideoFrameEvent, NoErrorResponse) \
  X(261, SetRemoteControlEnabledRequest, Compressible, NoSecret, SetRemoteControlEnabledRequest, ErrorResponse) \
  X(262, SetRemoteControlEnabledResponse, Compressible, NoSecret, SetRemoteControlEnabledResponse, NoErrorResponse) \
  X(263, RemoteControlEnabledEvent, Compressible, NoSecret, RemoteControlEnabledEvent, NoErrorResponse) \
  X(311, KeyFrameForScreenSharingRequiredRequest, Compressible, NoSecret, KeyFrameForScreenSharingRequiredRequest, NoErrorResponse) \
  X(312, KeyFrameForScreenSharingRequiredResponse, Compressible, NoSecret, KeyFrameForScreenSharingRequiredResponse, NoErrorResponse) \
  X(313, KeyFrameForScreenSharingRequiredEvent, Compressible, NoSecret, KeyFrameForScreenSharingRequiredEvent, NoErrorResponse) \
  /* telemetry/ */ \
  X(389, TelemetrySnapshotsRequest, Compressible, NoSecret, TelemetrySnapshotsRequest, NoErrorResponse) \
  X(390, TelemetrySnapshotsResponse, Compressible, NoSecret, TelemetrySnapshotsResponse, NoErrorResponse) \
  X(391, TelemetrySnapshotEvent, Compressible, NoSecret, TelemetrySnapshotEvent, NoErrorResponse) \
  X(392, SetTelemetryEventsEnabledRequest, Compressible, NoSecret, SetTelemetryEventsEnabledRequest, NoErrorResponse) \
  X(393, SetTelemetryEventsEnabledResponse, Compressible, NoSecret, SetTelemetryEventsEnabledResponse, NoErrorResponse) \
  /* text_message/create/ */ \
  X(119, TextMessageCreatedEvent, Compressible, NoSecret, TextMessageCreatedEvent, NoErrorResponse) \
  X(198, CreateTextMessageRequest, Compressible, NoSecret, CreateTextMessageRequest, ErrorResponse) \
  X(199, CreateTextMessageResponse, Compressible, NoSecret, CreateTextMessageResponse, NoErrorResponse) \
  /* text_message/delete/ */ \
  X(29, TextMessageDeletedEvent, Compressible, NoSecret, TextMessageDeletedEvent, NoErrorResponse) \
  X(202, DeleteTextMessageRequest, Compressible, NoSecret, DeleteTextMessageRequest, ErrorResponse) \
  X(203, DeleteTextMessageResponse, Compressible, NoSecret, DeleteTextMessageResponse, NoErrorResponse) \
  /* text_message/pagination/ */ \
  X(376, TextMessagesInRoomRequest, Compressible, NoSecret, TextMessagesInRoomRequest, NoErrorResponse) \
  X(377, TextMessagesInRoomResponse, Compressible, NoSecret, TextMessagesInRoomResponse, NoErrorResponse) \
  /* text_message/read_timestamps/ */ \
  X(232, SetTextMessagesReadTimestampsRequest, Compressible, NoSecret, SetTextMessagesReadTimestampsRequest, ErrorResponse) \
  X(233, SetTextMessagesReadTimestampsResponse, Compressible, NoSecret, SetTextMessagesReadTimestampsResponse, NoErrorResponse) \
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
  X(122, TextMessageChangedEvent, Compressible, NoSecret, TextMessageChangedEvent, NoErrorResponse) \
  X(200, UpdateTextMessageRequest, Compressible, NoSecret, UpdateTextMessageRequest, ErrorResponse) \
  X(201, UpdateTextMessageResponse, Compressible, NoSecret, UpdateTextMessageResponse, NoErrorResponse) \
  X(264, SetIssueAssigneesRequest, Compressible, NoSecret, SetIssueAssigneesRequest, ErrorResponse) \
  X(265, SetIssueAssigneesResponse, Compressible, NoSecret, SetIssueAssigneesResponse, NoErrorResponse) \
  X(274, SetTextMessageUserReactionRequest, Compressible, NoSecret, SetTextMessageUserReactionRequest, ErrorResponse) \
  X(275, SetTextMessageUserReactionResponse, Compressible, NoSecret, SetTextMessageUserReactionResponse, NoErrorResponse) \
  X(276, SetTextMessageTypeRequest, Compressible, NoSecret, SetTextMessageTypeRequest, ErrorResponse) \
  X(277, SetTextMessageTypeResponse, Compressible, NoSecret, SetTextMessageTypeResponse, NoErrorResponse) \
  X(278, SetTextMessagePriorityRequest, Compressible, NoSecret, SetTextMessagePriorityRequest, ErrorResponse) \
  X(279, SetTextMessagePriorityResponse, Compressible, NoSecret, SetTextMessagePriorityResponse, NoErrorResponse) \
  X(280, SetIssueTypeRequest, Compressible, NoSecret, SetIssueTypeRequest, ErrorResponse) \
  X(281, SetIssueTypeResponse, Compressible, NoSecret, SetIssueTypeResponse, NoErrorResponse) \
  X(282, SetIssueStatusRequest, Compressible, NoSecret, SetIssueStatusRequest, ErrorResponse) \
  X(283, SetIssueStatusResponse, Compressible, NoSecret, SetIssueStatusResponse, NoErrorResponse) \
  X(284, SetMeetingDateTimeDurationRequest, Compressible, NoSecret, SetMeetingDateTimeDurationRequest, ErrorResponse) \
  X(285, SetMeetingDateTimeDurationResponse, Compressible, NoSecret, SetMeetingDateTimeDurationResponse, NoErrorResponse) \
  /* user_intercom/ */ \
  X(146, UserIntercomSummaryChangedEvent, Compressible, NoSecret, UserIntercomSummaryChangedEvent, NoErrorResponse) \
  X(147, UserIntercomSummariesRequest, Compressible, NoSecret, UserIntercomSummariesRequest, NoErrorResponse) \
  X(148, UserIntercomSummariesResponse, Compressible, NoSecret, UserIntercomSummariesResponse, NoErrorResponse) \
  X(272, SetUserIntercomSummaryRequest, Compressible, NoSecret, SetUserIntercomSummaryRequest, ErrorResponse) \
  X(273, SetUserIntercomSummaryResponse, Compressible, NoSecret, SetUserIntercomSummaryResponse, NoErrorResponse) \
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
  X(51, CameraSnapshotBroadcast, NeverCompressed, NoSecret, CameraSnapshotBroadcast, NoErrorResponse) \
  X(163, TransmitSvcVideoFrameRequest, NeverCompressed, NoSecret, TransmitSvcVideoFrameRequest, NoErrorResponse) \
  X(164, TransmitSvcVideoFrameResponse, Compressible, NoSecret, TransmitSvcVideoFrameResponse, NoErrorResponse) \
  X(165, SvcVideoFrameEvent, NeverCompressed, NoSecret, SvcVideoFrameEvent, NoErrorResponse) \
  X(166, SvcVideoFrameEventConfirmationCommand, Compressible, NoSecret, SvcVideoFrameEventConfirmationCommand, NoErrorResponse) \
  X(378, TransmitVideoFrameRequest, NeverCompressed, NoSecret, TransmitVideoFrameRequest, NoErrorResponse) \
  X(379, TransmitVideoFrameResponse, Compressible, NoSecret, TransmitVideoFrameResponse, NoErrorResponse) \
  X(380, VideoFrameEvent, NeverCompressed, NoSecret, VideoFrameEvent, NoErrorResponse) \
  /* voip/ */ \
  X(161, TransmitAudioFrameCommand, NeverCompressed, NoSecret, TransmitAudioFrameCommand, NoErrorResponse) \
  X(162, AudioFrameEvent, NeverCompressed, NoSecret, AudioFrameEvent, NoErrorResponse) \
  X(223, SetVoIPDeviceTokenRequest, Compressible, NoSecret, SetVoIPDeviceTokenRequest, ErrorResponse) \
  X(224, SetVoIPDeviceTokenResponse, Compressible, NoSecret, SetVoIPDeviceTokenResponse, NoErrorResponse) \
  X(394, TransmitOpusFrameCommand, NeverCompressed, NoSecret, TransmitOpusFrameCommand, NoErrorResponse) \
  X(395, OpusFrameEvent, NeverCompressed, NoSecret, OpusFrameEvent, NoErrorResponse)
// clang-format on
