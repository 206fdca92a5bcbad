#pragma once

#include <QString>
#include <source_location>

#include "EnumClassTable.h"

namespace client_server_protocol_impl {

// fromInt and name of the outcome enums of the protocol's own areas, whose numbers outside the
// table read as the enum's UnspecifiedError. They word their lines apart from the stored enums,
// and the lines name the enum's own function.

// intValue when the table holds it; else fallback, after "Unhandled case: <n>".
int outcomeFromInt(const EnumClassTable &table, int intValue, int fallback,
                   std::source_location where = std::source_location::current());

// The member's name; a number outside the table gives its decimal text after
// "Unexpected m_value: <n>".
QString outcomeName(const EnumClassTable &table, int storedValue,
                    std::source_location where = std::source_location::current());

}  // namespace client_server_protocol_impl
