#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"
#include "User.h"

// Users in ascending id order, one per id, so look-ups by id are binary searches. A plain value;
// copies share the list until one changes. The one exception to the order is the result of
// searchUsers, which stands in match order (see there).
class UserSet {
 public:
  UserSet() = default;
  // Of several users with one id the first in the list is kept.
  explicit UserSet(const QList<User> &users);

  // A user whose id is present replaces the stored one.
  void insert(const User &user);
  // The null user when no user has the id.
  User userByUserId(qint64 userId) const;
  // Nothing happens when no user has the id.
  void removeByUserId(qint64 userId);
  FlatSet<qint64> userIds() const;
  UserSet usersByIsAdmin(bool isAdmin) const;
  // The listed users in id order, each once; ids without a user are skipped.
  UserSet usersByUserIds(const QList<qint64> &userIds) const;

  // The users whose user name, or else display name, contains the text ignoring case, best
  // match position first, at most maxCount of them. The text is searched as given, not
  // trimmed. The result is in match order, not id order: only iterate over it and apply the
  // two redactions below, which keep the order; look-ups by id and inserts would not work.
  UserSet searchUsers(const QString &text, int maxCount) const;
  // Before users are sent out: every user rebuilt with an empty password hash, in place.
  void clearPasswordHashes();
  // Every user whose id is not listed is rebuilt with the personal parts of the profile
  // blanked (the user name, permissions and flags stay); in place. An empty list hides all.
  void hidePersonalDetails(const QList<qint64> &visibleUserIds);

  const QList<User> &users() const { return m_users; }
  qsizetype size() const { return m_users.size(); }
  bool isEmpty() const { return m_users.isEmpty(); }
  const User &at(qsizetype index) const { return m_users.at(index); }
  QList<User>::const_iterator begin() const { return m_users.cbegin(); }
  QList<User>::const_iterator end() const { return m_users.cend(); }

  bool operator==(const UserSet &other) const = default;

  // The class name and the ids, e.g. UserSet[3, 10].
  QString toString() const;

 private:
  QList<User> m_users;
};
