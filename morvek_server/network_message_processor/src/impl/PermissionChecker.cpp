#include "impl/PermissionChecker.h"

#include "DeleteTextMessagePermissionWatcher.h"
#include "text_message/delete/DeleteTextMessageRequest.h"

namespace network_message_processor_impl {

PermissionChecker::PermissionChecker(qint64 requesterUserId, Engine *engine)
    : m_requesterUserId(requesterUserId), m_engine(engine) {}

Permission PermissionChecker::checkPermission(
    const client_server_protocol::NetworkMessage &message) const {
  if (message.type() == client_server_protocol::NetworkMessageType::DeleteTextMessageRequest) {
    const auto &request =
        static_cast<const client_server_protocol::DeleteTextMessageRequest &>(message);
    return DeleteTextMessagePermissionWatcher(request.textMessageId(), m_requesterUserId,
                                              m_engine)
        .permission();
  }
  return Permission(true, QString());
}

}  // namespace network_message_processor_impl
