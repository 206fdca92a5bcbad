/*
 * Describes a search filter that asks for one attribute to equal one value. It hands its choice
 * number, 3, to the base, so choice() tells the kind even through an LdapSearchFilterPointer.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "LdapSearchFilter.h"

// attributeDescription = assertionValue.
class LdapSearchEqualityMatchFilter : public LdapSearchFilter {
 public:
  LdapSearchEqualityMatchFilter(const QString &attributeDescription,
                                const QByteArray &assertionValue)
      : LdapSearchFilter(EqualityMatch),
        m_attributeDescription(attributeDescription),
        m_assertionValue(assertionValue) {}

  const QString &attributeDescription() const { return m_attributeDescription; }
  const QByteArray &assertionValue() const { return m_assertionValue; }

 private:
  QString m_attributeDescription;
  QByteArray m_assertionValue;
};
