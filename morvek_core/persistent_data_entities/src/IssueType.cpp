/*
 * Ties the issue type numbers to their names through one constant table that number parsing,
 * naming and the value list all read.
 */
#include "IssueType.h"

#include "EnumClassTable.h"

namespace {

// A new enumerator needs a row here too. The rows cover 1 to 7 without a gap, so fromInt(8) ends
// in the Task fallback.
constexpr EnumMember kIssueTypeMembers[] = {
    {IssueType::Task, u"Task"},
    {IssueType::Subtask, u"Subtask"},
    {IssueType::Bug, u"Bug"},
    {IssueType::Epic, u"Epic"},
    {IssueType::Story, u"Story"},
    {IssueType::FeatureRequest, u"FeatureRequest"},
    {IssueType::MergeRequest, u"MergeRequest"},
};
constexpr EnumClassTable kIssueTypeTable(kIssueTypeMembers, IssueType::Task,
                                         EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

IssueType IssueType::fromInt(int intValue) { return Value(kIssueTypeTable.fromInt(intValue)); }

QString IssueType::name() const { return kIssueTypeTable.name(m_value); }

const QList<IssueType> &IssueType::allValues() {
  static const QList<IssueType> values = kIssueTypeTable.values<IssueType>();
  return values;
}
