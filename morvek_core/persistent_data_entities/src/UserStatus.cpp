#include "UserStatus.h"

#include "EnumClassTable.h"
#include "LoggerAt.h"

namespace {

constexpr EnumMember kMembers[] = {
    {UserStatus::Active, u"Active"},
    {UserStatus::Suspended, u"Suspended"},
    {UserStatus::DeletionInProgress, u"DeletionInProgress"},
};
constexpr EnumClassTable kTable(kMembers, UserStatus::Suspended,
                                EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

UserStatus UserStatus::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString UserStatus::name() const { return kTable.name(m_value); }

const QList<UserStatus> &UserStatus::allValues() {
  static const QList<UserStatus> values = kTable.values<UserStatus>();
  return values;
}

bool UserStatus::isTransitionAllowed(Value newValue) const {
  // Rows: the current status; columns: Active, Suspended, DeletionInProgress.
  static constexpr bool kAllowed[3][3] = {
      {false, true, true},
      {true, false, true},
      {false, true, false},
  };
  const int current = m_value;
  const int next = newValue;
  if (!kTable.contains(next)) {
    logUnexpectedEnumNumber("Unexpected newValue:", next);
    return false;
  }
  if (!kTable.contains(current)) {
    return false;
  }
  return kAllowed[current][next];
}
