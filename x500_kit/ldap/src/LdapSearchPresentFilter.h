/*
 * Describes a search filter by an attribute name alone, with no value to compare; choice() reports
 * 7 for it.
 */
#pragma once

#include <QString>

#include "LdapSearchFilter.h"

// Entries that hold the attribute at all.
class LdapSearchPresentFilter : public LdapSearchFilter {
 public:
  explicit LdapSearchPresentFilter(const QString &attributeDescription)
      : LdapSearchFilter(Present), m_attributeDescription(attributeDescription) {}

  const QString &attributeDescription() const { return m_attributeDescription; }

 private:
  QString m_attributeDescription;
};
