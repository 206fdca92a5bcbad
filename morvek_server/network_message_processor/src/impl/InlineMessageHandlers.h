#pragma once

#include "core/NetworkMessage.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// The messages that are no requests but are relayed at once, one row per type in type-number
// order:
//   X(type id, message class)
// The relay is the static function network_message_processor_impl::<message class>Handler::handle
// (message, server, sender's session, sender's connection), declared in
// impl/<message class>Handler.h. Adding one is its include and its row here.

// The handlers of the table, in alphabetical order.
#include "impl/AttachmentChecksumCalculationProgressBroadcastHandler.h"
#include "impl/CameraSnapshotBroadcastHandler.h"
#include "impl/NotifyScreenSharingFinishedCommandHandler.h"
#include "impl/RemoteUserInputEventHandler.h"
#include "impl/SvcVideoFrameEventConfirmationCommandHandler.h"
#include "impl/TypingStateBroadcastHandler.h"

// clang-format off
#define MORVEK_INLINE_MESSAGE_HANDLERS(X) \
  X(46, AttachmentChecksumCalculationProgressBroadcast) \
  X(51, CameraSnapshotBroadcast) \
  X(52, TypingStateBroadcast) \
  X(135, NotifyScreenSharingFinishedCommand) \
  X(166, SvcVideoFrameEventConfirmationCommand) \
  X(171, RemoteUserInputEvent) \
  /* end of the inline handlers */
// clang-format on

namespace network_message_processor_impl {

// Relays a message of a logged-in session that has an inline handler; false for any other.
bool handleInlineMessage(const client_server_protocol::NetworkMessage &message,
                         MorvekServer *server, UserSession *session, TcpConnection *connection);

}  // namespace network_message_processor_impl
