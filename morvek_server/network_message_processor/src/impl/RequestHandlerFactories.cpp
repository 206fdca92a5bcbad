#include "impl/RequestHandlerFactories.h"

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
#include "impl/UserPictureRequestHandler.h"
#include "impl/UserPicturesChecksumRequestHandler.h"
#include "impl/UserThumbnailsRequestHandler.h"
#include "impl/UsersByUserIdsRequestHandler.h"
#include "impl/UsersToRoomsChartRequestHandler.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

namespace {

template <typename Handler, typename RequestClass>
RequestHandler *make(const Request &request) {
  return new Handler(static_cast<const RequestClass &>(request));
}

RequestHandler *newRequestHandler(const Request &request) {
  switch (request.type().value()) {
    case NetworkMessageType::UserPicturesChecksumRequest:
      return make<UserPicturesChecksumRequestHandler, UserPicturesChecksumRequest>(request);
    case NetworkMessageType::UserPictureRequest:
      return make<UserPictureRequestHandler, UserPictureRequest>(request);
    case NetworkMessageType::CreateUserRequest:
      return make<CreateUserRequestHandler, CreateUserRequest>(request);
    case NetworkMessageType::UsersToRoomsChartRequest:
      return make<UsersToRoomsChartRequestHandler, UsersToRoomsChartRequest>(request);
    case NetworkMessageType::RoomsByRoomIdsRequest:
      return make<RoomsByRoomIdsRequestHandler, RoomsByRoomIdsRequest>(request);
    case NetworkMessageType::UsersByUserIdsRequest:
      return make<UsersByUserIdsRequestHandler, UsersByUserIdsRequest>(request);
    case NetworkMessageType::SetUserNameRequest:
      return make<SetUserNameRequestHandler, SetUserNameRequest>(request);
    case NetworkMessageType::SetUserPasswordRequest:
      return make<SetUserPasswordRequestHandler, SetUserPasswordRequest>(request);
    case NetworkMessageType::SetUserProfileFieldsRequest:
      return make<SetUserProfileFieldsRequestHandler, SetUserProfileFieldsRequest>(request);
    case NetworkMessageType::SetUserAdminRoleRequest:
      return make<SetUserAdminRoleRequestHandler, SetUserAdminRoleRequest>(request);
    case NetworkMessageType::SetUserPictureRequest:
      return make<SetUserPictureRequestHandler, SetUserPictureRequest>(request);
    case NetworkMessageType::SetUserStatusRequest:
      return make<SetUserStatusRequestHandler, SetUserStatusRequest>(request);
    case NetworkMessageType::CreatePublicRoomRequest:
      return make<CreatePublicRoomRequestHandler, CreatePublicRoomRequest>(request);
    case NetworkMessageType::DeleteRoomRequest:
      return make<DeleteRoomRequestHandler, DeleteRoomRequest>(request);
    case NetworkMessageType::RenamePublicRoomRequest:
      return make<RenamePublicRoomRequestHandler, RenamePublicRoomRequest>(request);
    case NetworkMessageType::CreatePrivateRoomRequest:
      return make<CreatePrivateRoomRequestHandler, CreatePrivateRoomRequest>(request);
    case NetworkMessageType::SearchUserRequest:
      return make<SearchUserRequestHandler, SearchUserRequest>(request);
    case NetworkMessageType::UserThumbnailsRequest:
      return make<UserThumbnailsRequestHandler, UserThumbnailsRequest>(request);
    case NetworkMessageType::SetSpecificRoomPermissionsRequest:
      return make<SetSpecificRoomPermissionsRequestHandler, SetSpecificRoomPermissionsRequest>(
          request);
    case NetworkMessageType::SetPersonalGlobalPermissionsRequest:
      return make<SetPersonalGlobalPermissionsRequestHandler, SetPersonalGlobalPermissionsRequest>(
          request);
    case NetworkMessageType::ForceUserToChangeItsPasswordRequest:
      return make<ForceUserToChangeItsPasswordRequestHandler, ForceUserToChangeItsPasswordRequest>(
          request);
    case NetworkMessageType::ClearChatHistoryRequest:
      return make<ClearChatHistoryRequestHandler, ClearChatHistoryRequest>(request);
    case NetworkMessageType::ImportUsersRequest:
      return make<ImportUsersRequestHandler, ImportUsersRequest>(request);
    case NetworkMessageType::SetAutoAddNewUsersToRoomRequest:
      return make<SetAutoAddNewUsersToRoomRequestHandler, SetAutoAddNewUsersToRoomRequest>(request);
    case NetworkMessageType::SetCanUsersSelfAddToRoomRequest:
      return make<SetCanUsersSelfAddToRoomRequestHandler, SetCanUsersSelfAddToRoomRequest>(request);
    case NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest:
      return make<SetCanUsersSelfRemoveFromRoomRequestHandler,
                  SetCanUsersSelfRemoveFromRoomRequest>(request);
    case NetworkMessageType::ClonePublicRoomRequest:
      return make<ClonePublicRoomRequestHandler, ClonePublicRoomRequest>(request);
    case NetworkMessageType::RoomPicturesChecksumRequest:
      return make<RoomPicturesChecksumRequestHandler, RoomPicturesChecksumRequest>(request);
    case NetworkMessageType::RoomPictureRequest:
      return make<RoomPictureRequestHandler, RoomPictureRequest>(request);
    case NetworkMessageType::SetRoomPictureRequest:
      return make<SetRoomPictureRequestHandler, SetRoomPictureRequest>(request);
    default:
      return nullptr;
  }
}

}  // namespace

RequestHandler *createRequestHandler(const Request &request, qint64 userId,
                                     const QByteArray &userSessionId, MorvekServer *server,
                                     const QByteArray &connectionId) {
  RequestHandler *handler = newRequestHandler(request);
  if (handler != nullptr) {
    handler->setContext(userId, server, connectionId, userSessionId);
  }
  return handler;
}

}  // namespace network_message_processor_impl
