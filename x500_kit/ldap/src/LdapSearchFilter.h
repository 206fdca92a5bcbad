#pragma once

#include <QSharedPointer>
#include <QtGlobal>

// The filter of a search: the base of the filter kinds, named by their choice number among the
// Filter alternatives of LDAP. Immutable once built and shared between copies of the
// search parameters.
class LdapSearchFilter {
 public:
  enum Choice : qint32 { EqualityMatch = 3, Present = 7 };

  virtual ~LdapSearchFilter() = default;

  qint32 choice() const { return m_choice; }

 protected:
  explicit LdapSearchFilter(qint32 choice) : m_choice(choice) {}

 private:
  qint32 m_choice;
};

using LdapSearchFilterPointer = QSharedPointer<const LdapSearchFilter>;
