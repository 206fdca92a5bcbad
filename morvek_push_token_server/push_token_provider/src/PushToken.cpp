/*
 * Holds an access token and its expiry as an implicitly shared value whose block is written only
 * during construction. Copying adds a reference, and default-constructed tokens share one static
 * null block.
 */
#include "PushToken.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class PushTokenData : public QSharedData {
 public:
  // A nested struct so that the defaulted comparison leaves out the reference count of
  // QSharedData.
  struct Fields {
    bool m_isNull = true;
    QByteArray m_accessToken;
    QDateTime m_expiresAt;

    bool operator==(const Fields &other) const = default;
  };
  Fields f;
};

namespace {

const QSharedDataPointer<PushTokenData> &nullPushTokenData() {
  static const QSharedDataPointer<PushTokenData> data(new PushTokenData);
  return data;
}

}  // namespace

PushToken::PushToken() : d(nullPushTokenData()) {}

PushToken::PushToken(const QByteArray &accessToken, const QDateTime &expiresAt)
    : d(new PushTokenData) {
  // Needed even for empty bytes: a token made by this constructor is never equal to the null one.
  d->f.m_isNull = false;
  d->f.m_accessToken = accessToken;
  d->f.m_expiresAt = expiresAt;
}

PushToken::PushToken(const PushToken &other) = default;
// Leaves the source without a data block, so it may only be assigned to or destroyed.
PushToken::PushToken(PushToken &&other) noexcept = default;
PushToken &PushToken::operator=(const PushToken &other) = default;
PushToken &PushToken::operator=(PushToken &&other) noexcept = default;
PushToken::~PushToken() = default;

bool PushToken::isNull() const { return d->f.m_isNull; }
// The reference points into the shared block and stays valid only while some token still holds
// that block.
const QByteArray &PushToken::accessToken() const { return d->f.m_accessToken; }
const QDateTime &PushToken::expiresAt() const { return d->f.m_expiresAt; }

bool PushToken::operator==(const PushToken &other) const {
  return d == other.d || d->f == other.d->f;
}

QString PushToken::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("PushToken::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->f.m_isNull);
  builder.add(QStringLiteral("m_accessToken.size()"),
              QString::number(d->f.m_accessToken.size()));
  builder.add(QStringLiteral("m_expiresAt.toString()"), d->f.m_expiresAt.toString());
  return builder.toString();
}
