/*
 * Computes one checksum per room of the requesting user and returns them keyed by room id. The
 * rooms come from the membership relation and not from the request.
 */
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"

#include <QMap>

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *TextMessageSummaryChecksumsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  QMap<qint64, QByteArray> checksumByRoomId;
  for (const qint64 roomId : engine->userToRoomRelationEngine()->roomIdsByUserId(m_userId)) {
    // The page size comes from the client and goes into each room's checksum call, so one request
    // uses the same size throughout.
    checksumByRoomId.insert(roomId, engine->textMessageEngine()->textMessageSummaryChecksumByRoomId(
                                        roomId, m_request.textMessagesPerPage()));
  }
  return new TextMessageSummaryChecksumsResponse(m_request.requestId(), checksumByRoomId);
}

}  // namespace network_message_processor_impl
