#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/AddUserToPublicRoomRequestHandler.h"
#include "impl/AddUserToPublicRoomsRequestHandler.h"
#include "impl/BasicGlobalPermissionsRequestHandler.h"
#include "impl/BasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/BasicPublicRoomPermissionsRequestHandler.h"
#include "impl/DeleteUserSessionRequestHandler.h"
#include "impl/FirebaseOptionsRequestHandler.h"
#include "impl/PresenceStatusesRequestHandler.h"
#include "impl/RemoveUserFromPublicRoomRequestHandler.h"
#include "impl/RenewWebApiAccessTokenRequestHandler.h"
#include "impl/SetBasicGlobalPermissionsRequestHandler.h"
#include "impl/SetBasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/SetBasicPublicRoomPermissionsRequestHandler.h"
#include "impl/SetClientDeviceTokenRequestHandler.h"
#include "impl/SetIdleStateRequestHandler.h"
#include "impl/SetPersonalRoomPermissionsRequestHandler.h"
#include "impl/SetPresenceStatusRequestHandler.h"
#include "impl/SetPublicRoomModeratorRequestHandler.h"
#include "impl/SetPushNotificationEncryptionKeyRequestHandler.h"
#include "impl/SetRoomArchivedRequestHandler.h"
#include "impl/SetRoomNotificationsMutedRequestHandler.h"
#include "impl/SetRoomPinnedRequestHandler.h"
#include "impl/SetUserPushNotificationOptionsRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"
#include "impl/UserSessionInfosRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(3, TcpPingRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  X(14, PresenceStatusesRequest) \
  X(188, SetRoomArchivedRequest) \
  X(194, SetPublicRoomModeratorRequest) \
  X(210, SetRoomPinnedRequest) \
  X(225, AddUserToPublicRoomRequest) \
  X(227, RemoveUserFromPublicRoomRequest) \
  X(234, SetPushNotificationEncryptionKeyRequest) \
  X(236, BasicGlobalPermissionsRequest) \
  X(238, SetBasicGlobalPermissionsRequest) \
  X(241, SetRoomNotificationsMutedRequest) \
  X(243, RenewWebApiAccessTokenRequest) \
  X(268, SetIdleStateRequest) \
  X(270, SetPresenceStatusRequest) \
  X(286, UserSessionInfosRequest) \
  X(288, DeleteUserSessionRequest) \
  X(293, BasicPublicRoomPermissionsRequest) \
  X(295, SetBasicPublicRoomPermissionsRequest) \
  X(302, SetPersonalRoomPermissionsRequest) \
  X(306, BasicPrivateRoomPermissionsRequest) \
  X(308, SetBasicPrivateRoomPermissionsRequest) \
  X(372, AddUserToPublicRoomsRequest) \
  X(387, SetUserPushNotificationOptionsRequest) \
  X(396, SetClientDeviceTokenRequest) \
  X(398, FirebaseOptionsRequest) \
  /* end of the handlers */
// clang-format on
