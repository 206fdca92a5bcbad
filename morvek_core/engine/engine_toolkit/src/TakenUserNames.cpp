/*
 * Case-folds a name both when storing and when testing it, so "Bob" is held as "bob" and one hash
 * look-up settles every casing.
 */
#include "TakenUserNames.h"

#include "User.h"
#include "UserSet.h"

TakenUserNames::TakenUserNames(const UserSet &users) {
  m_foldedNames.reserve(users.size());
  for (const User &user : users.users()) {
    insert(user.userName());
  }
}

bool TakenUserNames::contains(const QString &userName) const {
  return m_foldedNames.contains(userName.toCaseFolded());
}

void TakenUserNames::insert(const QString &userName) { m_foldedNames.insert(userName.toCaseFolded()); }
