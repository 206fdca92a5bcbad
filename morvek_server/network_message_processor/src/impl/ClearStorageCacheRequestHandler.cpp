/*
 * Clears the engine's storage cache and answers with the process's working set in bytes, measured
 * before and after.
 */
#include "impl/ClearStorageCacheRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "RamInfo.h"
#include "diagnostics/ClearStorageCacheResponse.h"

namespace network_message_processor_impl {

ClearStorageCacheRequestHandler::ClearStorageCacheRequestHandler(
    const client_server_protocol::ClearStorageCacheRequest &request)
    : m_request(request) {}

client_server_protocol::Response *ClearStorageCacheRequestHandler::handle() {
  // Must be read before the clearing. The working set covers the whole process and can move for
  // other reasons, so the difference is not the exact cache size.
  const qint64 before = qint64(fetchRamInfo().m_processWorkingSetBytes);
  m_server->engine()->clearStorageCache();
  const qint64 after = qint64(fetchRamInfo().m_processWorkingSetBytes);
  return new client_server_protocol::ClearStorageCacheResponse(m_request.requestId(), before,
                                                               after);
}

}  // namespace network_message_processor_impl
