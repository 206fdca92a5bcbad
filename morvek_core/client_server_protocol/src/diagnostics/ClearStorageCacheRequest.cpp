/*
 * Carries nothing but a request id, so writing and printing go to helpers shared by such requests,
 * while reading is done here. Because fromArgs uses the constructor that takes an id, even an
 * empty list gives a request that is not null.
 */
#include "diagnostics/ClearStorageCacheRequest.h"

#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

ClearStorageCacheRequest::ClearStorageCacheRequest()
    : Request(NetworkMessageType::ClearStorageCacheRequest) {}

ClearStorageCacheRequest::ClearStorageCacheRequest(qint32 requestId)
    : Request(NetworkMessageType::ClearStorageCacheRequest, requestId) {}

ClearStorageCacheRequest ClearStorageCacheRequest::fromArgs(const ArgList &args) {
  // Read errors are not looked at: a failed read gives 0.
  MessageArgsReader reader(args);
  // An empty list gives id 0, the same id that the null request holds.
  return ClearStorageCacheRequest(reader.read<qint32>());
}

ArgList ClearStorageCacheRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString ClearStorageCacheRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
