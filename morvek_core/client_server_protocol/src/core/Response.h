#pragma once

#include <QtGlobal>

#include "core/NetworkMessage.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// The base of every class whose name ends in "Response": the answer to the request whose id it
// repeats, with the outcome. A response whose wire form has no error item always holds no error.
class Response : public NetworkMessage {
 public:
  qint32 requestId() const { return m_requestId; }
  const ResponseError &error() const { return m_error; }

  bool isResponse() const override;
  // Response[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=]], or
  // Response[Null].
  QString toString() const override;

  // The base part only; see NetworkMessage.
  bool operator==(const Response &other) const = default;

 protected:
  // The null response: request id 0, no error.
  explicit Response(NetworkMessageType type);
  Response(NetworkMessageType type, qint32 requestId, const ResponseError &error);
  Response(const Response &other) = default;
  Response &operator=(const Response &other) = default;

 private:
  qint32 m_requestId;
  ResponseError m_error;
};

}  // namespace client_server_protocol
