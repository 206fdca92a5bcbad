/*
 * Translates call end reasons between numbers, enum values and names through one table, so that
 * fromInt and name rest on the same list.
 */
#include "call/CallEndReason.h"

#include "EnumClassTable.h"

namespace client_server_protocol {
namespace {

// A new enum value needs a row here too; without one, fromInt turns its number into Unknown.
constexpr EnumMember kCallEndReasonMembers[] = {
    {CallEndReason::Unknown, u"Unknown"},
    {CallEndReason::DialingCanceled, u"DialingCanceled"},
    {CallEndReason::ResponseTimedOut, u"ResponseTimedOut"},
    {CallEndReason::CallDeclined, u"CallDeclined"},
    {CallEndReason::CallCompleted, u"CallCompleted"},
    {CallEndReason::CalleeIsBusy, u"CalleeIsBusy"},
    {CallEndReason::CalleeIsNotLoggedInError, u"CalleeIsNotLoggedInError"},
    {CallEndReason::CalleeIsWrongError, u"CalleeIsWrongError"},
};
constexpr EnumClassTable kCallEndReasonTable(kCallEndReasonMembers, CallEndReason::Unknown,
                                             EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

CallEndReason CallEndReason::fromInt(int intValue) {
  // 4 gives CallCompleted and 8, which has no row, gives Unknown. The cast turns the table's
  // number into a Value, which the implicit constructor then wraps.
  return Value(kCallEndReasonTable.fromInt(intValue));
}

QString CallEndReason::name() const { return kCallEndReasonTable.name(m_value); }

}  // namespace client_server_protocol
