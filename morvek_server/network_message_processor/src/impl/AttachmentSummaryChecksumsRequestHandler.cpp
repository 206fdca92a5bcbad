/*
 * Answers with one attachment summary checksum for each room the relation engine lists for the
 * requester, computed for the requested page size.
 */
#include "impl/AttachmentSummaryChecksumsRequestHandler.h"

#include <QMap>

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "UserToRoomRelationEngine.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentSummaryChecksumsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  QMap<qint64, QByteArray> checksumByRoomId;
  // The rooms follow from m_userId, not from the request; a user without rooms gets an empty map,
  // not an error.
  for (const qint64 roomId : engine->userToRoomRelationEngine()->roomIdsByUserId(m_userId)) {
    checksumByRoomId.insert(roomId, engine->attachmentEngine()->attachmentSummaryChecksumByRoomId(
                                        roomId, m_request.attachmentsPerPage()));
  }
  return new AttachmentSummaryChecksumsResponse(m_request.requestId(), checksumByRoomId);
}

}  // namespace network_message_processor_impl
