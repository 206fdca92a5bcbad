/*
 * Keeps an address and its display name in one reference-counted block, so copying an EmailAddress
 * only shares that block. Default-constructed values all point at a single null block, while the
 * two-argument constructor allocates its own and fills it; no method writes to a block after that.
 */
#include "EmailAddress.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

struct EmailAddressFields {
  bool operator==(const EmailAddressFields &other) const = default;

  bool m_isNull = true;
  QString m_address;
  QString m_displayName;
};

// The fields sit in a base of their own because QSharedData has no operator==, which would leave a
// comparison defaulted in this class deleted.
class EmailAddressData : public QSharedData, public EmailAddressFields {};

namespace {

const QSharedDataPointer<EmailAddressData> &nullEmailAddressData() {
  static const QSharedDataPointer<EmailAddressData> data(new EmailAddressData);
  return data;
}

}  // namespace

EmailAddress::EmailAddress() : d(nullEmailAddressData()) {}

EmailAddress::EmailAddress(const QString &address, const QString &displayName)
    : d(new EmailAddressData) {
  // Null is a flag, not a matter of content: EmailAddress("", "") is not null and differs from
  // EmailAddress().
  d->m_isNull = false;
  d->m_address = address;
  d->m_displayName = displayName;
}

EmailAddress::EmailAddress(const EmailAddress &other) = default;
EmailAddress &EmailAddress::operator=(const EmailAddress &other) = default;
EmailAddress::~EmailAddress() = default;

bool EmailAddress::isNull() const { return d->m_isNull; }
const QString &EmailAddress::address() const { return d->m_address; }
const QString &EmailAddress::displayName() const { return d->m_displayName; }

bool EmailAddress::operator==(const EmailAddress &other) const {
  return d == other.d || static_cast<const EmailAddressFields &>(*d) == *other.d;
}

QString EmailAddress::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("EmailAddress::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_address"), d->m_address);
  builder.add(QStringLiteral("m_displayName"), d->m_displayName);
  return builder.toString();
}
