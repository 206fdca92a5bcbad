#pragma once

#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "core/NetworkMessageType.h"
#include "core/Response.h"
#include "core/ResponseError.h"

// The body of the responses that carry the outcome alone: [Int32 m_requestId, ByteArray m_error].
namespace client_server_protocol_impl {

ArgList errorOnlyResponseArgs(const client_server_protocol::Response &response);

// Reads the two items in order; error bytes that do not decode give no error. False, after the
// "Wrong args:" line under the type and the caller's fromArgs, when an item is missing or of
// another type; the out values are then left as they were.
bool readErrorOnlyResponse(client_server_protocol::NetworkMessageType type, const ArgList &args,
                           qint32 *requestId, client_server_protocol::ResponseError *error,
                           std::source_location where = std::source_location::current());

}  // namespace client_server_protocol_impl
