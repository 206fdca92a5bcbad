/*
 * Maps the priority enum to and from its number and its name through one constexpr table. Both
 * methods are lookups in that table, so they cannot disagree about the known members.
 */
#include "TextMessagePriority.h"

#include "EnumClassTable.h"

namespace {

// A priority added to the enum needs a row here too, or fromInt treats its number as unknown.
constexpr EnumMember kTextMessagePriorityMembers[] = {
    {TextMessagePriority::Blocker, u"Blocker"}, {TextMessagePriority::Critical, u"Critical"},
    {TextMessagePriority::High, u"High"},       {TextMessagePriority::Normal, u"Normal"},
    {TextMessagePriority::Low, u"Low"},         {TextMessagePriority::Trivial, u"Trivial"},
};
constexpr EnumClassTable kTextMessagePriorityTable(kTextMessagePriorityMembers,
                                                   TextMessagePriority::Normal,
                                                   EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

// For example 2 gives High, while 6 has no row and ends as Normal.
TextMessagePriority TextMessagePriority::fromInt(int intValue) {
  return Value(kTextMessagePriorityTable.fromInt(intValue));
}

QString TextMessagePriority::name() const { return kTextMessagePriorityTable.name(m_value); }
