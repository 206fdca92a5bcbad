#include "EnumClassTable.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "LoggerAt.h"

const EnumMember *EnumClassTable::find(int number) const {
  for (std::size_t i = 0; i < m_count; ++i) {
    if (m_members[i].number == number) {
      return &m_members[i];
    }
  }
  return nullptr;
}

bool EnumClassTable::contains(int number) const { return find(number) != nullptr; }

int EnumClassTable::fromInt(int intValue, std::source_location where) const {
  if (find(intValue) != nullptr) {
    return intValue;
  }
  const char *word = m_word == FromIntWord::UnexpectedIntValue ? "Unexpected intValue:"
                                                               : "Unexpected value:";
  // Numbers read from a peer's message end here for every enum class.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << word << intValue << admission;
  }
  return m_fallback;
}

QString EnumClassTable::name(int storedValue, std::source_location where) const {
  if (const EnumMember *member = find(storedValue)) {
    // The names are literals, so the text can point at them instead of copying.
    return QString::fromRawData(member->name.data(), member->name.size());
  }
  const QString decimal = QString::number(storedValue);
  loggerAt(where).critical() << "Unexpected m_value:" << decimal;
  return decimal;
}
