/*
 * Converts the message type to and from its number and name through one constexpr table.
 */
#include "TextMessageType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kTextMessageTypeMembers[] = {
    {TextMessageType::Regular, u"Regular"},
    {TextMessageType::Issue, u"Issue"},
    {TextMessageType::Meeting, u"Meeting"},
};
constexpr EnumClassTable kTextMessageTypeTable(kTextMessageTypeMembers, TextMessageType::Regular,
                                               EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

// The numbers are not consecutive: 256 gives Issue, but 1 has no row and ends as Regular.
TextMessageType TextMessageType::fromInt(int intValue) {
  return Value(kTextMessageTypeTable.fromInt(intValue));
}

QString TextMessageType::name() const { return kTextMessageTypeTable.name(m_value); }
