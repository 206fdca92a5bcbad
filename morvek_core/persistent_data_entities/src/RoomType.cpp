#include "RoomType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {RoomType::Private, u"Private"},
    {RoomType::Public, u"Public"},
};
constexpr EnumClassTable kTable(kMembers, RoomType::Private,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

RoomType RoomType::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString RoomType::name() const { return kTable.name(m_value); }

const QList<RoomType> &RoomType::allValues() {
  static const QList<RoomType> values = kTable.values<RoomType>();
  return values;
}
