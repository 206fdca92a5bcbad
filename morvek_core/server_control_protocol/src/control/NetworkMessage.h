#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <source_location>

#include "ArgList.h"
#include "control/NetworkMessageType.h"

namespace morvek_server_control_protocol {

// The root of every control channel message: one DataFrame payload made of the 16-bit type id
// (little-endian) and the message's items as an ArgList. Messages are copyable values; nothing
// changes one after construction.
class NetworkMessage {
 public:
  virtual ~NetworkMessage();

  NetworkMessageType type() const { return m_type; }
  bool isNull() const { return m_isNull; }

  // The items of the class in wire order.
  virtual ArgList toArgs() const = 0;
  virtual QString toString() const = 0;

  // The type id followed by the bytes of toArgs.
  QByteArray toByteArray() const;

  // The type held in the first two bytes; Unknown, after a Critical line, for fewer than two
  // bytes or a number that names no type.
  static NetworkMessageType type(const QByteArray &bytes);
  // A new message of the class that the type names, or null after one or two Critical lines.
  // Never throws; items beyond those of the class are ignored.
  static std::unique_ptr<NetworkMessage> createFromByteArray(const QByteArray &bytes);

  bool operator==(const NetworkMessage &other) const = default;

 protected:
  NetworkMessage(NetworkMessageType type, bool isNull);
  NetworkMessage(const NetworkMessage &other) = default;
  NetworkMessage &operator=(const NetworkMessage &other) = default;

  // The short text form: the type's name and, in square brackets, "Null" or the fields.
  QString bracketedText(const QString &fields) const;
  // The Critical line "Wrong args:" with the list's text under the caller's fromArgs. The
  // lists of classes holding a password hash show their texts by length only.
  static void logWrongArgs(NetworkMessageType type, const ArgList &args,
                           std::source_location where = std::source_location::current());

 private:
  NetworkMessageType m_type;
  bool m_isNull;
};

}  // namespace morvek_server_control_protocol
