#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "LdapResultCode.h"

class LdapResultData;

// The outcome of one LDAP operation as the server reports it: resultCode, matchedDN and
// diagnosticMessage. A resultCode outside LdapResultCode is kept as its number beside the code
// Other, so a response from a newer server still completes its operation.
class LdapResult {
 public:
  // The null result: code Other, empty texts.
  LdapResult();
  LdapResult(LdapResultCode code, const QString &dn, const QString &diagnosticMessage);
  // codeNumber is the number the server sent; code is Other when it is not a member.
  LdapResult(int codeNumber, LdapResultCode code, const QString &dn,
             const QString &diagnosticMessage);
  LdapResult(const LdapResult &other);
  LdapResult &operator=(const LdapResult &other);
  ~LdapResult();

  bool isNull() const;
  LdapResultCode code() const;
  // The resultCode as received; equals code().toInt() for every member.
  int codeNumber() const;
  const QString &dn() const;
  const QString &diagnosticMessage() const;

  bool operator==(const LdapResult &other) const;

  // "m_code=InvalidCredentials (49), m_dn=..., m_diagnosticMessage=..."; an unknown number
  // prints as "Other (<n>)".
  QString toString() const;

 private:
  QSharedDataPointer<LdapResultData> d;
};
