#pragma once

#include <QSet>
#include <QString>

class UserSet;

// The user names in use, compared without regard to letter case: once "bob" is stored, "Bob"
// is taken too. Stored names keep their case; only the test ignores it.
class TakenUserNames {
 public:
  explicit TakenUserNames(const UserSet &users);

  bool contains(const QString &userName) const;
  // A name created after the set was built.
  void insert(const QString &userName);

 private:
  QSet<QString> m_foldedNames;
};
