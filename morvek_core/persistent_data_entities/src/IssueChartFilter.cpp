/*
 * Decides whether an issue passes a set of criteria that must all hold, where an empty list mostly
 * means no restriction. The constructor sorts every list and drops repeats, and both matches and
 * hash rely on that. Assignees follow a rule of their own, because an issue can have several or
 * none.
 */
#include "IssueChartFilter.h"

#include <QHashFunctions>
#include <algorithm>

namespace {

// Takes a copy, so the caller's list keeps its order. Binary searches need the sorting, and it
// makes [3, 1, 3] and [1, 3] the same criterion with the same hash.
template <typename T>
QList<T> sortedUnique(QList<T> list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

// An empty list accepts anything.
template <typename T>
bool acceptsValue(const QList<T> &sortedList, T value) {
  return sortedList.isEmpty() || std::binary_search(sortedList.cbegin(), sortedList.cend(), value);
}

}  // namespace

IssueChartFilter::IssueChartFilter(const QList<qint64> &userIds, const QList<qint64> &roomIds,
                                   const QList<qint64> &assigneeUserIds,
                                   const QList<qint8> &issueTypes,
                                   const QList<qint8> &issueStatuses,
                                   const QList<qint8> &priorities, bool includeUnassignedIssues)
    : m_userIds(sortedUnique(userIds)),
      m_roomIds(sortedUnique(roomIds)),
      m_assigneeUserIds(sortedUnique(assigneeUserIds)),
      m_issueTypes(sortedUnique(issueTypes)),
      m_issueStatuses(sortedUnique(issueStatuses)),
      m_priorities(sortedUnique(priorities)),
      m_includeUnassignedIssues(includeUnassignedIssues) {}

bool IssueChartFilter::matches(qint64 creatorUserId, qint64 roomId,
                               const TextMessageProperties &properties) const {
  if (!acceptsValue(m_userIds, creatorUserId) || !acceptsValue(m_roomIds, roomId)) {
    return false;
  }
  // With no assignees listed and the flag off, the assignees don't matter and the whole block is
  // skipped.
  if (m_includeUnassignedIssues || !m_assigneeUserIds.isEmpty()) {
    const QList<qint64> &assignees = properties.issueAssignees();
    if (assignees.isEmpty()) {
      if (!m_includeUnassignedIssues) {
        return false;
      }
    } else {
      // One common id is enough: assignees 4 and 9 pass a list of just 9. acceptsValue would be
      // wrong here, because with the flag set and an empty list only unassigned issues may pass,
      // and it would accept everyone.
      const bool anyListed = std::any_of(assignees.cbegin(), assignees.cend(), [this](qint64 id) {
        return std::binary_search(m_assigneeUserIds.cbegin(), m_assigneeUserIds.cend(), id);
      });
      if (!anyListed) {
        return false;
      }
    }
  }
  // The codes are narrowed to qint8 to match the element type of the lists.
  return acceptsValue(m_issueTypes, qint8(properties.issueType().toInt())) &&
         acceptsValue(m_issueStatuses, qint8(properties.issueStatus().toInt())) &&
         acceptsValue(m_priorities, qint8(properties.priority().toInt()));
}

size_t IssueChartFilter::hash(size_t seed) const {
  return qHashMulti(seed, m_userIds, m_roomIds, m_assigneeUserIds, m_issueTypes, m_issueStatuses,
                    m_priorities, m_includeUnassignedIssues);
}
