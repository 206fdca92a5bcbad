/*
 * Adds a request id and an outcome to the base message for response classes to build on. The null
 * form still has a usable error object, which holds code 0, so error() can be called without a
 * null check first.
 */
#include "core/Response.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

Response::Response(NetworkMessageType type) : NetworkMessage(type, true), m_requestId(0) {}

Response::Response(NetworkMessageType type, qint32 requestId, const ResponseError &error)
    : NetworkMessage(type, false), m_requestId(requestId), m_error(error) {}

bool Response::isResponse() const { return true; }

QString Response::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_requestId"), QString::number(m_requestId));
  builder.add(QStringLiteral("m_error.toString()"), m_error.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
