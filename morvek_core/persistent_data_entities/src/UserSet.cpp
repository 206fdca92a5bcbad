/*
 * Keeps a sorted list of users and answers look-ups, filters and text searches on it. Methods that
 * return a UserSet append straight to its list without sorting it, so the order in which they
 * visit users becomes the order of the result. The two redaction methods change the set in place
 * by replacing each affected user with a rebuilt one.
 */
#include "UserSet.h"

#include <algorithm>
#include <utility>

#include "IdListUtil.h"
#include "StringUtil.h"
#include "impl/SortedById.h"

namespace {

qint64 idOf(const User &user) { return user.userId(); }

// Carries over the other constructor arguments unchanged, including the last-modified time, so a
// redacted user keeps its original timestamps.
User withProperties(const User &user, const QString &passwordHash,
                    const UserProperties &properties) {
  return User(user.userId(), user.userName(), passwordHash, user.status(), user.isAdmin(),
              properties, user.createdUtcMillis(), user.lastModifiedUtcMillis());
}

}  // namespace

UserSet::UserSet(const QList<User> &users) : m_users(users) {
  sorted_by_id::sortAndKeepFirstOfEachId(m_users, idOf);
}

void UserSet::insert(const User &user) { sorted_by_id::insert(m_users, user, idOf); }

User UserSet::userByUserId(qint64 userId) const {
  const qsizetype index = sorted_by_id::indexOf(m_users, userId, idOf);
  return index < 0 ? User() : m_users.at(index);
}

void UserSet::removeByUserId(qint64 userId) {
  const qsizetype index = sorted_by_id::indexOf(m_users, userId, idOf);
  if (index >= 0) {
    m_users.removeAt(index);
  }
}

FlatSet<qint64> UserSet::userIds() const {
  QList<qint64> ids;
  ids.reserve(m_users.size());
  for (const User &user : m_users) {
    ids.append(user.userId());
  }
  return FlatSet<qint64>(ids);
}

// The walk follows the order of this set, so a set in id order gives a result in id order without
// another sort.
UserSet UserSet::usersByIsAdmin(bool isAdmin) const {
  UserSet result;
  for (const User &user : m_users) {
    if (user.isAdmin() == isAdmin) {
      result.m_users.append(user);
    }
  }
  return result;
}

UserSet UserSet::usersByUserIds(const QList<qint64> &userIds) const {
  // The id list comes from a client, so its size must not multiply with the set's: one binary
  // search per distinct id, each starting where the previous one ended.
  QList<qint64> wanted = userIds;
  sortAndRemoveDuplicates(wanted);
  UserSet result;
  result.m_users.reserve(std::min(wanted.size(), m_users.size()));
  auto from = m_users.cbegin();
  for (const qint64 userId : wanted) {
    // Example: with users 3 and 7 and wanted ids 3, 5 and 9, the search finds 3, then lands on 7
    // for id 5 and adds nothing, then reaches the end for 9 and breaks. Starting at the previous
    // position is valid only because wanted is ascending.
    from = std::lower_bound(from, m_users.cend(), userId,
                            [](const User &user, qint64 id) { return user.userId() < id; });
    if (from == m_users.cend()) {
      break;
    }
    if (from->userId() == userId) {
      result.m_users.append(*from);
    }
  }
  return result;
}

UserSet UserSet::searchUsers(const QString &text, int maxCount) const {
  UserSet result;
  if (maxCount <= 0 || text.isEmpty()) {
    return result;
  }
  QList<std::pair<qsizetype, qsizetype>> positionAndIndex;
  for (qsizetype i = 0; i < m_users.size(); ++i) {
    const User &user = m_users.at(i);
    // The display name is tried only when the user name has no match, and positions from both rank
    // together: a display name match at 0 comes before a user name match at 2.
    qsizetype position = user.userName().indexOf(text, 0, Qt::CaseInsensitive);
    if (position < 0) {
      position = user.displayName().indexOf(text, 0, Qt::CaseInsensitive);
    }
    if (position >= 0) {
      positionAndIndex.append({position, i});
    }
  }
  // Stable, so equal positions keep id order.
  std::stable_sort(positionAndIndex.begin(), positionAndIndex.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  const qsizetype count = std::min<qsizetype>(positionAndIndex.size(), maxCount);
  result.m_users.reserve(count);
  for (qsizetype i = 0; i < count; ++i) {
    result.m_users.append(m_users.at(positionAndIndex.at(i).second));
  }
  return result;
}

void UserSet::clearPasswordHashes() {
  // The non-const loop detaches the list first, so other copies of this set keep their hashes.
  for (User &user : m_users) {
    user = user.isNull() ? User() : withProperties(user, QString(), user.properties());
  }
}

void UserSet::hidePersonalDetails(const QList<qint64> &visibleUserIds) {
  const FlatSet<qint64> visible(visibleUserIds);
  for (User &user : m_users) {
    if (visible.contains(user.userId())) {
      continue;
    }
    if (user.isNull()) {
      user = User();
      continue;
    }
    // Works on a copy of the profile. Fields not cleared below survive, so a new personal field in
    // UserProperties needs its own line here.
    UserProperties properties = user.properties();
    properties.m_title.clear();
    properties.m_firstName.clear();
    properties.m_middleName.clear();
    properties.m_lastName.clear();
    properties.m_nickname.clear();
    properties.m_dateOfBirth = QDate();
    properties.m_jobTitle.clear();
    properties.m_jobDepartment.clear();
    properties.m_jobDescription.clear();
    properties.m_phoneNumbers.clear();
    properties.m_socialProfileUrls.clear();
    properties.m_postalAddresses.clear();
    // Leaves a list with one empty address, not an empty list.
    properties.setEmailAddress(QString());
    // The password hash is kept; removing it takes clearPasswordHashes().
    user = withProperties(user, user.passwordHash(), properties);
  }
}

QString UserSet::toString() const {
  QString text = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserSet::toString")) +
                 QLatin1Char('[');
  for (qsizetype i = 0; i < m_users.size(); ++i) {
    if (i > 0) {
      text += QStringLiteral(", ");
    }
    text += QString::number(m_users.at(i).userId());
  }
  text += QLatin1Char(']');
  return text;
}
