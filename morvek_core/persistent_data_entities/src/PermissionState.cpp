/*
 * Ties the permission state numbers to their names through one constant table, and resolves
 * layered states, where a later deciding state replaces an earlier one.
 */
#include "PermissionState.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kPermissionStateMembers[] = {
    {PermissionState::Denied, u"Denied"},
    {PermissionState::Granted, u"Granted"},
    {PermissionState::Inherited, u"Inherited"},
};
// With Inherited as the fallback, an unknown number such as 9 neither grants nor denies.
constexpr EnumClassTable kPermissionStateTable(kPermissionStateMembers, PermissionState::Inherited,
                                               EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

PermissionState PermissionState::fromInt(int intValue) {
  return Value(kPermissionStateTable.fromInt(intValue));
}

QString PermissionState::name() const { return kPermissionStateTable.name(m_value); }

const QList<PermissionState> &PermissionState::allValues() {
  static const QList<PermissionState> values = kPermissionStateTable.values<PermissionState>();
  return values;
}

PermissionState PermissionState::overriddenBy(PermissionState other) const {
  return other.m_value != Inherited ? other : *this;
}

PermissionState PermissionState::combine(const QList<PermissionState> &states) {
  PermissionState result = Inherited;
  for (const PermissionState state : states) {
    // List the weakest layer first: Granted, Inherited, Denied, Inherited runs through Granted,
    // Granted, Denied and ends as Denied.
    result = result.overriddenBy(state);
  }
  return result;
}
