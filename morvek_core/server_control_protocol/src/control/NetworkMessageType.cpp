/*
 * Maps the numbers of the control message types to their names and back through one constant
 * table. Parsing, naming and listing all read that table, so they cannot disagree.
 */
#include "control/NetworkMessageType.h"

#include "EnumClassTable.h"

namespace morvek_server_control_protocol {
namespace {

// A type added to the enum needs a row here too: without it, fromInt16Value turns its number into
// Unknown and incoming messages of that type are refused.
constexpr EnumMember kNetworkMessageTypeMembers[] = {
    {NetworkMessageType::Unknown, u"Unknown"},
    {NetworkMessageType::ServerErrorEvent, u"ServerErrorEvent"},
    {NetworkMessageType::PingRequest, u"PingRequest"},
    {NetworkMessageType::PingResponse, u"PingResponse"},
    {NetworkMessageType::ServerInitialInfoRequest, u"ServerInitialInfoRequest"},
    {NetworkMessageType::ServerInitialInfoResponse, u"ServerInitialInfoResponse"},
    {NetworkMessageType::CreateOrUpdateAdminAccountCommand, u"CreateOrUpdateAdminAccountCommand"},
};
constexpr EnumClassTable kNetworkMessageTypeTable(kNetworkMessageTypeMembers,
                                                  NetworkMessageType::Unknown,
                                                  EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

NetworkMessageType NetworkMessageType::fromInt16Value(qint16 value) {
  return Value(kNetworkMessageTypeTable.fromInt(value));
}

const QList<NetworkMessageType> &NetworkMessageType::allValues() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QList<NetworkMessageType> values =
      kNetworkMessageTypeTable.values<NetworkMessageType>();
  return values;
}

QString NetworkMessageType::name() const { return kNetworkMessageTypeTable.name(m_value); }

}  // namespace morvek_server_control_protocol
