#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "LdapSearchFilter.h"

// The settings of one search, in the order a SearchRequest carries them.
class LdapSearchParams {
 public:
  enum Scope : qint32 { BaseObject = 0, SingleLevel = 1, WholeSubtree = 2 };
  enum DerefAliases : qint32 {
    NeverDerefAliases = 0,
    DerefInSearching = 1,
    DerefFindingBaseObj = 2,
    DerefAlways = 3
  };

  LdapSearchParams() = default;
  // A negative size or time limit is held as 0 (no limit).
  LdapSearchParams(const QString &baseDn, qint32 scope, qint32 derefAliases, qint32 sizeLimit,
                   qint32 timeLimit, bool typesOnly, const LdapSearchFilterPointer &filter,
                   const QStringList &attributes)
      : m_baseDn(baseDn),
        m_scope(scope),
        m_derefAliases(derefAliases),
        m_sizeLimit(qMax(sizeLimit, 0)),
        m_timeLimit(qMax(timeLimit, 0)),
        m_typesOnly(typesOnly),
        m_filter(filter),
        m_attributes(attributes) {}

  const QString &baseDn() const { return m_baseDn; }
  qint32 scope() const { return m_scope; }
  qint32 derefAliases() const { return m_derefAliases; }
  // Entries at most; 0 asks for no limit.
  qint32 sizeLimit() const { return m_sizeLimit; }
  // Seconds; 0 asks for no limit.
  qint32 timeLimit() const { return m_timeLimit; }
  bool typesOnly() const { return m_typesOnly; }
  // May be null: such a search is sent without any of its elements.
  const LdapSearchFilterPointer &filter() const { return m_filter; }
  // Empty asks for every attribute.
  const QStringList &attributes() const { return m_attributes; }

 private:
  QString m_baseDn;
  qint32 m_scope = BaseObject;
  qint32 m_derefAliases = NeverDerefAliases;
  qint32 m_sizeLimit = 0;
  qint32 m_timeLimit = 0;
  bool m_typesOnly = false;
  LdapSearchFilterPointer m_filter;
  QStringList m_attributes;
};
