/*
 * Maps presence numbers to values and names through one constant table, which both functions
 * consult.
 */
#include "PresenceStatus.h"

#include <QDebug>

#include "EnumClassTable.h"

namespace {

// A value added to the enum needs a row here, or name() treats it as unhandled.
constexpr EnumMember kPresenceStatusMembers[] = {
    {PresenceStatus::Undefined, u"Undefined"},     {PresenceStatus::Offline, u"Offline"},
    {PresenceStatus::Available, u"Available"},     {PresenceStatus::Away, u"Away"},
    {PresenceStatus::BusyWorking, u"BusyWorking"}, {PresenceStatus::Sleeping, u"Sleeping"},
    {PresenceStatus::BusyMeeting, u"BusyMeeting"},
};
constexpr EnumClassTable kPresenceStatusTable(kPresenceStatusMembers, PresenceStatus::Undefined,
                                              EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

PresenceStatus PresenceStatus::fromInt(int intValue) {
  return Value(kPresenceStatusTable.fromInt(intValue));
}

QString PresenceStatus::name() const {
  const int number = m_value;
  // Runtime records word this differently from the stored entities.
  if (!kPresenceStatusTable.contains(number)) {
    qCritical() << "Unhandled case:" << number;
    return QString::number(number);
  }
  return kPresenceStatusTable.name(number);
}
