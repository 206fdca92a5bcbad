/*
 * Relays a progress message about an attachment to the members of its room. The room is taken from
 * the stored attachment, found by the id in the message.
 */
#include "impl/AttachmentChecksumCalculationProgressBroadcastHandler.h"

#include <QDebug>

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"

namespace network_message_processor_impl {

void AttachmentChecksumCalculationProgressBroadcastHandler::handle(
    const client_server_protocol::AttachmentChecksumCalculationProgressBroadcast &broadcast,
    MorvekServer *server, UserSession * /*userSession*/, TcpConnection * /*connection*/) {
  const Attachment attachment =
      server->engine()->attachmentEngine()->attachmentByAttachmentId(broadcast.attachmentId());
  // Without the attachment there is no room to send to, so the message is dropped with a log
  // entry.
  if (attachment.isNull()) {
    qCritical() << "Attachment not fount by attachmentId=" << broadcast.attachmentId();
    return;
  }
  server->sendToRoomMembers(attachment.roomId(), broadcast);
}

}  // namespace network_message_processor_impl
