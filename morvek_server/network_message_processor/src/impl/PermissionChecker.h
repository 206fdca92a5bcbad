#pragma once

#include <QtGlobal>

#include "Permission.h"
#include "core/NetworkMessage.h"

class Engine;

namespace network_message_processor_impl {

class PermissionChecker {
 public:
  PermissionChecker(qint64 requesterUserId, Engine *engine);

  Permission checkPermission(const client_server_protocol::NetworkMessage &message) const;

 private:
  qint64 m_requesterUserId;
  Engine *m_engine;
};

}  // namespace network_message_processor_impl
