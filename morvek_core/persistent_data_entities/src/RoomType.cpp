/*
 * Answers number, name and list queries from one constexpr table, so a new enum member needs a row
 * here too.
 */
#include "RoomType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kRoomTypeMembers[] = {
    {RoomType::Private, u"Private"},
    {RoomType::Public, u"Public"},
};
// Private is the fallback for a number without a row.
constexpr EnumClassTable kRoomTypeTable(kRoomTypeMembers, RoomType::Private,
                                        EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

RoomType RoomType::fromInt(int intValue) { return Value(kRoomTypeTable.fromInt(intValue)); }

QString RoomType::name() const { return kRoomTypeTable.name(m_value); }

const QList<RoomType> &RoomType::allValues() {
  // Built on the first call, then shared.
  static const QList<RoomType> values = kRoomTypeTable.values<RoomType>();
  return values;
}
