/*
 * Maps numbers to outcome enum members and to their names through the enum's table, with a logged
 * way out for numbers the table lacks.
 */
#include "impl/OutcomeEnumTable.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "LoggerAt.h"

namespace client_server_protocol_impl {

// The fallback is returned as given, without being looked up in the table.
int outcomeFromInt(const EnumClassTable &table, int intValue, int fallback,
                   std::source_location where) {
  if (table.contains(intValue)) {
    return intValue;
  }
  // The number comes from a peer's message, for every outcome enum alike.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << "Unhandled case:" << intValue << admission;
  }
  return fallback;
}

QString outcomeName(const EnumClassTable &table, int storedValue, std::source_location where) {
  // Tested first, so that table.name is asked only for numbers the table holds.
  if (!table.contains(storedValue)) {
    logUnexpectedEnumNumber("Unexpected m_value:", storedValue, where);
    return QString::number(storedValue);
  }
  return table.name(storedValue, where);
}

}  // namespace client_server_protocol_impl
