#include "impl/OutcomeEnumTable.h"

#include "LoggerAt.h"

namespace client_server_protocol_impl {

int outcomeFromInt(const EnumClassTable &table, int intValue, int fallback,
                   std::source_location where) {
  if (table.contains(intValue)) {
    return intValue;
  }
  logUnexpectedEnumNumber("Unhandled case:", intValue, where);
  return fallback;
}

QString outcomeName(const EnumClassTable &table, int storedValue, std::source_location where) {
  if (!table.contains(storedValue)) {
    logUnexpectedEnumNumber("Unexpected m_value:", storedValue, where);
    return QString::number(storedValue);
  }
  return table.name(storedValue, where);
}

}  // namespace client_server_protocol_impl
