#pragma once

#include <QString>

#include "ArgList.h"
#include "core/NetworkMessageType.h"

namespace client_server_protocol {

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

 protected:
  NetworkMessage(NetworkMessageType type, bool isNull);
  NetworkMessage(const NetworkMessage &other) = default;
  NetworkMessage &operator=(const NetworkMessage &other) = default;

 private:
  NetworkMessageType m_type;
  bool m_isNull;
};

}  // namespace client_server_protocol
