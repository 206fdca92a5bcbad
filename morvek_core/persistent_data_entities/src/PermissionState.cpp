#include "PermissionState.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {PermissionState::Denied, u"Denied"},
    {PermissionState::Granted, u"Granted"},
    {PermissionState::Inherited, u"Inherited"},
};
constexpr EnumClassTable kTable(kMembers, PermissionState::Inherited,
                                EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

PermissionState PermissionState::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString PermissionState::name() const { return kTable.name(m_value); }

const QList<PermissionState> &PermissionState::allValues() {
  static const QList<PermissionState> values = kTable.values<PermissionState>();
  return values;
}

PermissionState PermissionState::overriddenBy(PermissionState other) const {
  return other.m_value != Inherited ? other : *this;
}

PermissionState PermissionState::combine(const QList<PermissionState> &states) {
  PermissionState result = Inherited;
  for (const PermissionState state : states) {
    result = result.overriddenBy(state);
  }
  return result;
}
