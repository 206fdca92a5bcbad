/*
 * Ties the numbers of the local data item types to their names through one constant table that
 * number parsing and naming both read.
 */
#include "LocalDataItemDataType.h"

#include "EnumClassTable.h"

namespace {

// A new enumerator needs a row here too. Undefined is both a regular row for 0 and the fallback,
// so the result alone does not tell a stored 0 from an unknown 9.
constexpr EnumMember kLocalDataItemDataTypeMembers[] = {
    {LocalDataItemDataType::Undefined, u"Undefined"},
    {LocalDataItemDataType::TextMessagesReadTimestamps, u"TextMessagesReadTimestamps"},
    {LocalDataItemDataType::StorageCache, u"StorageCache"},
};
constexpr EnumClassTable kLocalDataItemDataTypeTable(kLocalDataItemDataTypeMembers,
                                                     LocalDataItemDataType::Undefined,
                                                     EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

LocalDataItemDataType LocalDataItemDataType::fromInt(int intValue) {
  return Value(kLocalDataItemDataTypeTable.fromInt(intValue));
}

QString LocalDataItemDataType::name() const { return kLocalDataItemDataTypeTable.name(m_value); }
