/*
 * Converts client types to and from their numbers and names through one constant table.
 */
#include "ClientType.h"

#include "EnumClassTable.h"

namespace {

// A type added to Value needs a row here for fromInt and name to know it.
constexpr EnumMember kClientTypeMembers[] = {
    {ClientType::Unknown, u"Unknown"}, {ClientType::Windows, u"Windows"},
    {ClientType::MacOS, u"MacOS"},     {ClientType::LinuxDesktop, u"LinuxDesktop"},
    {ClientType::Android, u"Android"}, {ClientType::iOS, u"iOS"},
    {ClientType::Web, u"Web"},
};
// Unknown is both a listed member and the fallback, so 0 and an unlisted number such as 7 give the
// same result.
constexpr EnumClassTable kClientTypeTable(kClientTypeMembers, ClientType::Unknown,
                                          EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

ClientType ClientType::fromInt(int intValue) { return Value(kClientTypeTable.fromInt(intValue)); }

QString ClientType::name() const { return kClientTypeTable.name(m_value); }
