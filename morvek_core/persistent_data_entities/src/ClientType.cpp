#include "ClientType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {ClientType::Unknown, u"Unknown"}, {ClientType::Windows, u"Windows"},
    {ClientType::MacOS, u"MacOS"},     {ClientType::LinuxDesktop, u"LinuxDesktop"},
    {ClientType::Android, u"Android"}, {ClientType::iOS, u"iOS"},
    {ClientType::Web, u"Web"},
};
constexpr EnumClassTable kTable(kMembers, ClientType::Unknown,
                                EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

ClientType ClientType::fromInt(int intValue) { return Value(kTable.fromInt(intValue)); }

QString ClientType::name() const { return kTable.name(m_value); }
