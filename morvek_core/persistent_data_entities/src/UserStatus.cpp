/*
 * Maps account status numbers to names through one table and decides which status changes are
 * allowed. An unknown number given to fromInt becomes Suspended, not Active.
 */
#include "UserStatus.h"

#include "EnumClassTable.h"
#include "LoggerAt.h"

namespace {

constexpr EnumMember kUserStatusMembers[] = {
    {UserStatus::Active, u"Active"},
    {UserStatus::Suspended, u"Suspended"},
    {UserStatus::DeletionInProgress, u"DeletionInProgress"},
};
constexpr EnumClassTable kUserStatusTable(kUserStatusMembers, UserStatus::Suspended,
                                          EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

UserStatus UserStatus::fromInt(int intValue) { return Value(kUserStatusTable.fromInt(intValue)); }

QString UserStatus::name() const { return kUserStatusTable.name(m_value); }

const QList<UserStatus> &UserStatus::allValues() {
  static const QList<UserStatus> values = kUserStatusTable.values<UserStatus>();
  return values;
}

// No status may change to itself, and DeletionInProgress can only go back to Suspended.
bool UserStatus::isTransitionAllowed(Value newValue) const {
  // Rows: the current status; columns: Active, Suspended, DeletionInProgress.
  static constexpr bool kAllowed[3][3] = {
      {false, true, true},
      {true, false, true},
      {false, true, false},
  };
  const int current = m_value;
  const int next = newValue;
  // Both numbers are checked before they index the array, which needs the members numbered 0, 1
  // and 2 in table order. An unknown newValue is also logged, an unknown current status is not.
  if (!kUserStatusTable.contains(next)) {
    logUnexpectedEnumNumber("Unexpected newValue:", next);
    return false;
  }
  if (!kUserStatusTable.contains(current)) {
    return false;
  }
  return kAllowed[current][next];
}
