#pragma once

#include <QList>
#include <QtGlobal>

#include "NumberListEquality.h"
#include "TextMessageProperties.h"

// The question of an issue board: which issue messages to list. Used as a hash key by the
// issue chart cache, so equal questions must compare and hash equal.
class IssueChartFilter {
 public:
  IssueChartFilter() = default;
  // Every list is sorted and stripped of repeats, so the order in which a caller lists ids
  // changes neither the answer nor the cache key. An empty list accepts any value, except
  // the assignees (see matches).
  IssueChartFilter(const QList<qint64> &userIds, const QList<qint64> &roomIds,
                   const QList<qint64> &assigneeUserIds, const QList<qint8> &issueTypes,
                   const QList<qint8> &issueStatuses, const QList<qint8> &priorities,
                   bool includeUnassignedIssues);

  const QList<qint64> &userIds() const { return m_userIds; }
  const QList<qint64> &roomIds() const { return m_roomIds; }
  const QList<qint64> &assigneeUserIds() const { return m_assigneeUserIds; }
  const QList<qint8> &issueTypes() const { return m_issueTypes; }
  const QList<qint8> &issueStatuses() const { return m_issueStatuses; }
  const QList<qint8> &priorities() const { return m_priorities; }
  bool includeUnassignedIssues() const { return m_includeUnassignedIssues; }

  // Whether an issue created by creatorUserId in roomId with these properties passes.
  // The assignee rule applies only when unassigned issues are included or assignees are
  // listed: then an unassigned issue passes only with the flag, and an assigned one only when
  // one of its assignees is listed.
  bool matches(qint64 creatorUserId, qint64 roomId, const TextMessageProperties &properties) const;

  size_t hash(size_t seed = 0) const;

  bool operator==(const IssueChartFilter &other) const {
    return numberListsEqual(m_userIds, other.m_userIds) &&
           numberListsEqual(m_roomIds, other.m_roomIds) &&
           numberListsEqual(m_assigneeUserIds, other.m_assigneeUserIds) &&
           numberListsEqual(m_issueTypes, other.m_issueTypes) &&
           numberListsEqual(m_issueStatuses, other.m_issueStatuses) &&
           numberListsEqual(m_priorities, other.m_priorities) &&
           m_includeUnassignedIssues == other.m_includeUnassignedIssues;
  }

 private:
  QList<qint64> m_userIds;
  QList<qint64> m_roomIds;
  QList<qint64> m_assigneeUserIds;
  QList<qint8> m_issueTypes;
  QList<qint8> m_issueStatuses;
  QList<qint8> m_priorities;
  bool m_includeUnassignedIssues = false;
};

inline size_t qHash(const IssueChartFilter &filter, size_t seed = 0) { return filter.hash(seed); }
