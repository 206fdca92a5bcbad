#pragma once

#include <QString>
#include <QtGlobal>

#include "core/NetworkMessageTypeTable.h"

namespace client_server_protocol {

class NetworkMessageTypeList;

// The 16-bit type id of a protocol message. Its named values are the rows of the registry
// (core/NetworkMessageTypeTable.h), Unknown and the compression mark; it may also hold a number
// that is none of these (read from the wire), which name() reports.
class NetworkMessageType {
 public:
  enum Value : qint16 {
    Unknown = 0,
#define MORVEK_X(id, Name, compression, secret, Class, errorResponse) Name = id,
    MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X
    NetworkMessageWithCompressedArgsDataMark = 0x7F00,
  };

  constexpr NetworkMessageType() = default;
  constexpr NetworkMessageType(Value value) : m_value(value) {}

  // A registry value, 0 or the mark gives that value; any other number gives Unknown after one
  // Critical line "Unexpected value: <n>".
  static NetworkMessageType fromInt(int intValue);
  // Unknown, every row and the mark, ascending; one list for the whole process, built on the
  // first call from whichever thread makes it.
  static const NetworkMessageTypeList &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }

  // The registry name; a number outside the registry logs "Unexpected m_value:" and gives its
  // decimal text.
  QString name() const;
  // False only for the picture, audio and video types; true for Unknown, the mark and any
  // number outside the registry.
  bool isCompressible() const;
  // Whether the class of the type holds a secret, so that log lines show its argument list
  // masked (ArgList::toMaskedString).
  bool hasSecret() const;

  friend constexpr bool operator==(NetworkMessageType a, NetworkMessageType b) = default;

 private:
  Value m_value = Unknown;
};

}  // namespace client_server_protocol
