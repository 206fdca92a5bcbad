/*
 * Stores the outcome of an operation in a shared, reference-counted block, with the received
 * number held beside the code. Both public constructors end in the one that takes the number, so
 * the block is filled in a single place.
 */
#include "LdapResult.h"

struct LdapResultFields {
  bool operator==(const LdapResultFields &other) const = default;

  bool m_isNull = true;
  LdapResultCode m_code;
  // Matches the default of m_code, so a null result also has codeNumber() equal to code().toInt().
  int m_codeNumber = LdapResultCode::Other;
  QString m_dn;
  QString m_diagnosticMessage;
};

class LdapResultData : public QSharedData, public LdapResultFields {};

namespace {

const QSharedDataPointer<LdapResultData> &nullLdapResultData() {
  static const QSharedDataPointer<LdapResultData> data(new LdapResultData);
  return data;
}

}  // namespace

LdapResult::LdapResult() : d(nullLdapResultData()) {}

// For a known code the number follows from it: InvalidCredentials gives 49.
LdapResult::LdapResult(LdapResultCode code, const QString &dn, const QString &diagnosticMessage)
    : LdapResult(code.toInt(), code, dn, diagnosticMessage) {}

LdapResult::LdapResult(int codeNumber, LdapResultCode code, const QString &dn,
                       const QString &diagnosticMessage)
    : d(new LdapResultData) {
  d->m_isNull = false;
  d->m_code = code;
  d->m_codeNumber = codeNumber;
  d->m_dn = dn;
  d->m_diagnosticMessage = diagnosticMessage;
}

LdapResult::LdapResult(const LdapResult &other) = default;
LdapResult &LdapResult::operator=(const LdapResult &other) = default;
LdapResult::~LdapResult() = default;

bool LdapResult::isNull() const { return d->m_isNull; }
LdapResultCode LdapResult::code() const { return d->m_code; }
int LdapResult::codeNumber() const { return d->m_codeNumber; }
const QString &LdapResult::dn() const { return d->m_dn; }
const QString &LdapResult::diagnosticMessage() const { return d->m_diagnosticMessage; }

// The number counts too: two results with code Other but numbers 118 and 119 are unequal.
bool LdapResult::operator==(const LdapResult &other) const {
  return d == other.d || static_cast<const LdapResultFields &>(*d) == *other.d;
}

// Has no separate form for null, which prints as Other (80) with empty texts.
QString LdapResult::toString() const {
  return QStringLiteral("m_code=") + d->m_code.name() + QStringLiteral(" (") +
         QString::number(d->m_codeNumber) + QStringLiteral("), m_dn=") + d->m_dn +
         QStringLiteral(", m_diagnosticMessage=") + d->m_diagnosticMessage;
}
