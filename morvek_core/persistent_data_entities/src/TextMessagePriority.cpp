#include "TextMessagePriority.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {TextMessagePriority::Blocker, u"Blocker"},
    {TextMessagePriority::Critical, u"Critical"},
    {TextMessagePriority::High, u"High"},
    {TextMessagePriority::Normal, u"Normal"},
    {TextMessagePriority::Low, u"Low"},
    {TextMessagePriority::Trivial, u"Trivial"},
};
constexpr EnumClassTable kTable(kMembers, TextMessagePriority::Normal,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

TextMessagePriority TextMessagePriority::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString TextMessagePriority::name() const { return kTable.name(m_value); }
