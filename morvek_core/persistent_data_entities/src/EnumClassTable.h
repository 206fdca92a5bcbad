#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <source_location>

// One member of an enum class: its fixed number and its name.
struct EnumMember {
  int number;
  QStringView name;
};

// The members of one enum class (in ascending number order), the member fromInt falls back to
// and the word it logs. Every enum class keeps one constexpr table in its source file and
// routes fromInt, name and allValues through it, so all of them log alike. The log lines name
// the enum class's own function, not this table.
class EnumClassTable {
 public:
  enum class FromIntWord { UnexpectedIntValue, UnexpectedValue };

  template <std::size_t N>
  constexpr EnumClassTable(const EnumMember (&members)[N], int fallback, FromIntWord word)
      : m_members(members), m_count(N), m_fallback(fallback), m_word(word) {}

  bool contains(int number) const;

  // intValue when it is a member (compared as a whole int, so 256 never passes for 0); else
  // the fallback, after one Critical line "Unexpected intValue: <n>" or "Unexpected value: <n>".
  int fromInt(int intValue, std::source_location where = std::source_location::current()) const;

  // The member's name. A stored number outside the table logs "Unexpected m_value:" with the
  // number as a string and gives its decimal text.
  QString name(int storedValue, std::source_location where = std::source_location::current()) const;

  // Every member once, in table order.
  template <typename EnumClass>
  QList<EnumClass> values() const {
    QList<EnumClass> result;
    result.reserve(static_cast<qsizetype>(m_count));
    for (std::size_t i = 0; i < m_count; ++i) {
      result.append(EnumClass(static_cast<typename EnumClass::Value>(m_members[i].number)));
    }
    return result;
  }

 private:
  const EnumMember *find(int number) const;

  const EnumMember *m_members;
  std::size_t m_count;
  int m_fallback;
  FromIntWord m_word;
};
