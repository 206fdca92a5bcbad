/*
 * Ties the issue status numbers to their names through one constant table that number parsing,
 * naming and the value list all read.
 */
#include "IssueStatus.h"

#include "EnumClassTable.h"

namespace {

// A new enumerator needs a row here too. The enum skips 6, so fromInt(6) ends in the Backlog
// fallback.
constexpr EnumMember kIssueStatusMembers[] = {
    {IssueStatus::Backlog, u"Backlog"},
    {IssueStatus::ToDo, u"ToDo"},
    {IssueStatus::InProgress, u"InProgress"},
    {IssueStatus::ToVerify, u"ToVerify"},
    {IssueStatus::Done, u"Done"},
    {IssueStatus::Declined, u"Declined"},
};
constexpr EnumClassTable kIssueStatusTable(kIssueStatusMembers, IssueStatus::Backlog,
                                           EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

IssueStatus IssueStatus::fromInt(int intValue) {
  return Value(kIssueStatusTable.fromInt(intValue));
}

QString IssueStatus::name() const { return kIssueStatusTable.name(m_value); }

const QList<IssueStatus> &IssueStatus::allValues() {
  static const QList<IssueStatus> values = kIssueStatusTable.values<IssueStatus>();
  return values;
}
