/*
 * Both methods scan from the front for an exact match; set() appends only when the scan finds
 * none, which keeps names unique.
 */
#include "StringToStringOrderedMap.h"

void StringToStringOrderedMap::set(const QString &name, const QString &text) {
  for (Entry &entry : m_entries) {
    if (entry.first == name) {
      entry.second = text;
      return;
    }
  }
  m_entries.append(Entry(name, text));
}

std::optional<QString> StringToStringOrderedMap::value(const QString &name) const {
  for (const Entry &entry : m_entries) {
    if (entry.first == name) {
      return entry.second;
    }
  }
  // Distinct from a present but empty text.
  return std::nullopt;
}
