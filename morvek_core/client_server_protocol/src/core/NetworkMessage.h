#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include "ArgList.h"
#include "core/NetworkMessageType.h"

namespace client_server_protocol {

class Request;
class Response;
class ResponseError;

// The root of every protocol message: a type id fixed by the concrete class and a null flag.
// Messages are values: a concrete class holds its members (implicitly shared Qt values and
// entities), so copies share their data; nothing changes a message after construction.
class NetworkMessage {
 public:
  virtual ~NetworkMessage();

  NetworkMessageType type() const { return m_type; }
  bool isNull() const { return m_isNull; }

  virtual bool isRequest() const;
  virtual bool isResponse() const;
  // The message body: the items of the class in wire order.
  virtual ArgList toArgs() const = 0;
  virtual QString toString() const = 0;

  // The base part only (type and null flag); each concrete class's defaulted == compares this
  // and then every member of its own.
  bool operator==(const NetworkMessage &other) const = default;

  // The type id (16-bit little-endian) and the body; with compression allowed, a compressible
  // type and a body over 256 bytes, the mark, the type id and qCompress's form of the body.
  QByteArray toByteArray(bool isCompressionAllowed) const;
  // The data frame of those bytes, built without them being put together on their own first.
  QByteArray toDataFrame(bool isCompressionAllowed) const;
  // A new message of the class that the type id names, or null after a Critical line.
  static NetworkMessage *createFromByteArray(const QByteArray &bytes);

  // A heap copy of the class that the stored type names (sharing its data), or null after a
  // Critical line for Unknown, the mark and any unassigned number.
  NetworkMessage *clone() const;
  // The response that answers the request with the error, for the requests whose refusal is
  // answered that way; else null, without a log line.
  static QSharedPointer<Response> createErrorResponse(const Request &request,
                                                      const ResponseError &error);

 protected:
  NetworkMessage(NetworkMessageType type, bool isNull);
  NetworkMessage(const NetworkMessage &other) = default;
  NetworkMessage &operator=(const NetworkMessage &other) = default;

 private:
  NetworkMessageType m_type;
  bool m_isNull;
};

// The first 16 bytes of the SHA-1 digest of the session id: the name of a session where its id
// does not travel.
QByteArray computeUserSessionIdHash(const QByteArray &userSessionId);

}  // namespace client_server_protocol
