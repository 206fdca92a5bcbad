#pragma once

#include <QtGlobal>

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// The base of every class whose name ends in "Request": a message that carries the id that its
// response will repeat.
class Request : public NetworkMessage {
 public:
  qint32 requestId() const { return m_requestId; }

  bool isRequest() const override;
  // Request[m_requestId=7], or Request[Null].
  QString toString() const override;

  // The base part only; see NetworkMessage.
  bool operator==(const Request &other) const = default;

  // The next id of the process-wide counter, for the requests the server builds itself: 1 for
  // the first call, then counting up, past 2147483647 on from -2147483648. Any thread.
  static qint32 generateRequestId();
  // Tests only: the value that the next generateRequestId returns.
  static void setNextRequestIdForTesting(qint32 nextRequestId);

 protected:
  // The null request: request id 0.
  explicit Request(NetworkMessageType type);
  Request(NetworkMessageType type, qint32 requestId);
  Request(const Request &other) = default;
  Request &operator=(const Request &other) = default;

 private:
  qint32 m_requestId;
};

}  // namespace client_server_protocol
