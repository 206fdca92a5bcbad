#include "LocalDataItemDataType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {LocalDataItemDataType::Undefined, u"Undefined"},
    {LocalDataItemDataType::TextMessagesReadTimestamps, u"TextMessagesReadTimestamps"},
    {LocalDataItemDataType::StorageCache, u"StorageCache"},
};
constexpr EnumClassTable kTable(kMembers, LocalDataItemDataType::Undefined,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

LocalDataItemDataType LocalDataItemDataType::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString LocalDataItemDataType::name() const { return kTable.name(m_value); }
