#include "IssueStatus.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {IssueStatus::Backlog, u"Backlog"},
    {IssueStatus::ToDo, u"ToDo"},
    {IssueStatus::InProgress, u"InProgress"},
    {IssueStatus::ToVerify, u"ToVerify"},
    {IssueStatus::Done, u"Done"},
    {IssueStatus::Declined, u"Declined"},
};
constexpr EnumClassTable kTable(kMembers, IssueStatus::Backlog,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

IssueStatus IssueStatus::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString IssueStatus::name() const { return kTable.name(m_value); }

const QList<IssueStatus> &IssueStatus::allValues() {
  static const QList<IssueStatus> values = kTable.values<IssueStatus>();
  return values;
}
