#include "IssueType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {IssueType::Task, u"Task"},
    {IssueType::Subtask, u"Subtask"},
    {IssueType::Bug, u"Bug"},
    {IssueType::Epic, u"Epic"},
    {IssueType::Story, u"Story"},
    {IssueType::FeatureRequest, u"FeatureRequest"},
    {IssueType::MergeRequest, u"MergeRequest"},
};
constexpr EnumClassTable kTable(kMembers, IssueType::Task,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

IssueType IssueType::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString IssueType::name() const { return kTable.name(m_value); }

const QList<IssueType> &IssueType::allValues() {
  static const QList<IssueType> values = kTable.values<IssueType>();
  return values;
}
