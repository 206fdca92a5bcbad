#pragma once

#include "RequestHandler.h"
#include "diagnostics/ClearStorageCacheRequest.h"

namespace network_message_processor_impl {

// Drops the storage cache's in-memory contents and reports the process memory around it.
class ClearStorageCacheRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ClearStorageCacheRequestHandler(
      const client_server_protocol::ClearStorageCacheRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ClearStorageCacheRequest m_request;
};

}  // namespace network_message_processor_impl
