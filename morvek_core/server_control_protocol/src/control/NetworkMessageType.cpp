#include "control/NetworkMessageType.h"

#include "EnumClassTable.h"

namespace morvek_server_control_protocol {
namespace {

constexpr EnumMember kMembers[] = {
    {NetworkMessageType::Unknown, u"Unknown"},
    {NetworkMessageType::ServerErrorEvent, u"ServerErrorEvent"},
    {NetworkMessageType::PingRequest, u"PingRequest"},
    {NetworkMessageType::PingResponse, u"PingResponse"},
    {NetworkMessageType::ServerInitialInfoRequest, u"ServerInitialInfoRequest"},
    {NetworkMessageType::ServerInitialInfoResponse, u"ServerInitialInfoResponse"},
    {NetworkMessageType::CreateOrUpdateAdminAccountCommand, u"CreateOrUpdateAdminAccountCommand"},
};
constexpr EnumClassTable kTable(kMembers, NetworkMessageType::Unknown,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

NetworkMessageType NetworkMessageType::fromInt16Value(qint16 value) {
  return Value(kTable.fromInt(value));
}

const QList<NetworkMessageType> &NetworkMessageType::allValues() {
  static const QList<NetworkMessageType> values = kTable.values<NetworkMessageType>();
  return values;
}

QString NetworkMessageType::name() const { return kTable.name(m_value); }

}  // namespace morvek_server_control_protocol
