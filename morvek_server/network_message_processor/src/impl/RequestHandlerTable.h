#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/ClearChatHistoryRequestHandler.h"
#include "impl/ClonePublicRoomRequestHandler.h"
#include "impl/CreatePrivateRoomRequestHandler.h"
#include "impl/CreatePublicRoomRequestHandler.h"
#include "impl/CreateUserRequestHandler.h"
#include "impl/DeleteRoomRequestHandler.h"
#include "impl/ForceUserToChangeItsPasswordRequestHandler.h"
#include "impl/ImportUsersRequestHandler.h"
#include "impl/RenamePublicRoomRequestHandler.h"
#include "impl/RoomPictureRequestHandler.h"
#include "impl/RoomPicturesChecksumRequestHandler.h"
#include "impl/RoomsByRoomIdsRequestHandler.h"
#include "impl/SearchUserRequestHandler.h"
#include "impl/SetAutoAddNewUsersToRoomRequestHandler.h"
#include "impl/SetCanUsersSelfAddToRoomRequestHandler.h"
#include "impl/SetCanUsersSelfRemoveFromRoomRequestHandler.h"
#include "impl/SetPersonalGlobalPermissionsRequestHandler.h"
#include "impl/SetRoomPictureRequestHandler.h"
#include "impl/SetSpecificRoomPermissionsRequestHandler.h"
#include "impl/SetUserAdminRoleRequestHandler.h"
#include "impl/SetUserNameRequestHandler.h"
#include "impl/SetUserPasswordRequestHandler.h"
#include "impl/SetUserPictureRequestHandler.h"
#include "impl/SetUserProfileFieldsRequestHandler.h"
#include "impl/SetUserStatusRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"
#include "impl/UserPictureRequestHandler.h"
#include "impl/UserPicturesChecksumRequestHandler.h"
#include "impl/UserThumbnailsRequestHandler.h"
#include "impl/UsersByUserIdsRequestHandler.h"
#include "impl/UsersToRoomsChartRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(3, TcpPingRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  X(17, UserPicturesChecksumRequest) \
  X(19, UserPictureRequest) \
  X(90, CreateUserRequest) \
  X(92, UsersToRoomsChartRequest) \
  X(96, RoomsByRoomIdsRequest) \
  X(99, UsersByUserIdsRequest) \
  X(105, SetUserNameRequest) \
  X(107, SetUserPasswordRequest) \
  X(172, SetUserProfileFieldsRequest) \
  X(174, SetUserAdminRoleRequest) \
  X(176, SetUserPictureRequest) \
  X(178, SetUserStatusRequest) \
  X(180, CreatePublicRoomRequest) \
  X(182, DeleteRoomRequest) \
  X(184, RenamePublicRoomRequest) \
  X(186, CreatePrivateRoomRequest) \
  X(206, SearchUserRequest) \
  X(208, UserThumbnailsRequest) \
  X(298, SetSpecificRoomPermissionsRequest) \
  X(300, SetPersonalGlobalPermissionsRequest) \
  X(304, ForceUserToChangeItsPasswordRequest) \
  X(360, ClearChatHistoryRequest) \
  X(362, ImportUsersRequest) \
  X(364, SetAutoAddNewUsersToRoomRequest) \
  X(366, SetCanUsersSelfAddToRoomRequest) \
  X(368, SetCanUsersSelfRemoveFromRoomRequest) \
  X(370, ClonePublicRoomRequest) \
  X(405, RoomPicturesChecksumRequest) \
  X(407, RoomPictureRequest) \
  X(410, SetRoomPictureRequest) \
  /* end of the handlers */
// clang-format on
