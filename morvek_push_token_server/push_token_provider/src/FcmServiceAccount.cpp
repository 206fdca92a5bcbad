/*
 * Holds the service account as an implicitly shared value: copies point to one reference-counted
 * data block, which makes them cheap. The constructor fills the block and no method changes it
 * afterwards, so sharing cannot be noticed. Null accounts made by the default constructor share
 * one static block.
 */
#include "FcmServiceAccount.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class FcmServiceAccountData : public QSharedData {
 public:
  // Kept apart from the reference count in QSharedData, so that the defaulted comparison covers
  // the values only.
  struct Fields {
    // Cleared only by the constructor with arguments, so an account built from empty texts is
    // still not null and differs from the null account.
    bool m_isNull = true;
    QString m_projectId;
    QString m_privateKeyId;
    QString m_privateKey;
    QString m_clientEmail;
    QUrl m_tokenUri;

    bool operator==(const Fields &other) const = default;
  };
  Fields f;
};

namespace {

const QSharedDataPointer<FcmServiceAccountData> &nullFcmServiceAccountData() {
  // Made on first use and held for the rest of the program, so the block outlives each account
  // that points to it.
  static const QSharedDataPointer<FcmServiceAccountData> data(new FcmServiceAccountData);
  return data;
}

}  // namespace

FcmServiceAccount::FcmServiceAccount() : d(nullFcmServiceAccountData()) {}

FcmServiceAccount::FcmServiceAccount(const QString &projectId, const QString &privateKeyId,
                                     const QString &privateKey, const QString &clientEmail,
                                     const QUrl &tokenUri)
    : d(new FcmServiceAccountData) {
  // Filled by position, so the order must follow the members of Fields. Four of them are QString,
  // and swapping two would still compile.
  d->f = {false, projectId, privateKeyId, privateKey, clientEmail, tokenUri};
}

FcmServiceAccount::FcmServiceAccount(const FcmServiceAccount &other) = default;
// A moved-from account has no data block; assign to it before calling its accessors.
FcmServiceAccount::FcmServiceAccount(FcmServiceAccount &&other) noexcept = default;
FcmServiceAccount &FcmServiceAccount::operator=(const FcmServiceAccount &other) = default;
FcmServiceAccount &FcmServiceAccount::operator=(FcmServiceAccount &&other) noexcept = default;
// Defaulted here and not in the header because QSharedDataPointer needs the complete data class.
FcmServiceAccount::~FcmServiceAccount() = default;

bool FcmServiceAccount::isNull() const { return d->f.m_isNull; }
const QString &FcmServiceAccount::projectId() const { return d->f.m_projectId; }
const QString &FcmServiceAccount::privateKeyId() const { return d->f.m_privateKeyId; }
const QString &FcmServiceAccount::privateKey() const { return d->f.m_privateKey; }
const QString &FcmServiceAccount::clientEmail() const { return d->f.m_clientEmail; }
const QUrl &FcmServiceAccount::tokenUri() const { return d->f.m_tokenUri; }

bool FcmServiceAccount::operator==(const FcmServiceAccount &other) const {
  // Comparing the pointers first spares copies of one account the comparison of five values.
  return d == other.d || d->f == other.d->f;
}

QString FcmServiceAccount::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("FcmServiceAccount::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->f.m_isNull);
  builder.add(QStringLiteral("m_projectId"), d->f.m_projectId);
  builder.add(QStringLiteral("m_privateKeyId"), d->f.m_privateKeyId);
  builder.add(QStringLiteral("m_privateKey.size()"), QString::number(d->f.m_privateKey.size()));
  builder.add(QStringLiteral("m_clientEmail"), d->f.m_clientEmail);
  builder.add(QStringLiteral("m_tokenUri.toString()"), d->f.m_tokenUri.toString());
  return builder.toString();
}
