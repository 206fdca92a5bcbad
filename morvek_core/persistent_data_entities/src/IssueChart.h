#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

#include "FlatSet.h"
#include "NumberListEquality.h"

// The answer to an IssueChartFilter: the matching issue ids by issue status code, and the
// rooms, creators and assignees that occur among them. No null state.
class IssueChart {
 public:
  IssueChart() = default;
  IssueChart(const QHash<qint8, FlatSet<qint64>> &textMessageIdsByIssueStatus,
             const QList<qint64> &roomIds, const QList<qint64> &userIds,
             const QList<qint64> &assigneeUserIds)
      : m_textMessageIdsByIssueStatus(textMessageIdsByIssueStatus),
        m_roomIds(roomIds),
        m_userIds(userIds),
        m_assigneeUserIds(assigneeUserIds) {}

  const QHash<qint8, FlatSet<qint64>> &textMessageIdsByIssueStatus() const {
    return m_textMessageIdsByIssueStatus;
  }
  // The three lists are ascending and without repeats.
  const QList<qint64> &roomIds() const { return m_roomIds; }
  const QList<qint64> &userIds() const { return m_userIds; }
  const QList<qint64> &assigneeUserIds() const { return m_assigneeUserIds; }

  bool operator==(const IssueChart &other) const {
    return m_textMessageIdsByIssueStatus == other.m_textMessageIdsByIssueStatus &&
           numberListsEqual(m_roomIds, other.m_roomIds) &&
           numberListsEqual(m_userIds, other.m_userIds) &&
           numberListsEqual(m_assigneeUserIds, other.m_assigneeUserIds);
  }

 private:
  QHash<qint8, FlatSet<qint64>> m_textMessageIdsByIssueStatus;
  QList<qint64> m_roomIds;
  QList<qint64> m_userIds;
  QList<qint64> m_assigneeUserIds;
};
