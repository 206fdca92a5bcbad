#include "TextMessageType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {TextMessageType::Regular, u"Regular"},
    {TextMessageType::Issue, u"Issue"},
    {TextMessageType::Meeting, u"Meeting"},
};
constexpr EnumClassTable kTable(kMembers, TextMessageType::Regular,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

TextMessageType TextMessageType::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString TextMessageType::name() const { return kTable.name(m_value); }
