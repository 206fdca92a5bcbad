/*
 * Holds two registration switches behind an implicitly shared pointer. Default-constructed values
 * share one static null record, while the two-argument constructor allocates its own. Copies share
 * a record, and nothing here changes one after construction. Reading and writing use the same
 * positional order of two Bools, and the null flag stays outside that form.
 */
#include "UserSelfRegistrationOptions.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

// Defined here since the header only forward-declares it, so fields can change without touching
// the header. The initial values are those of the null value.
class UserSelfRegistrationOptionsData : public QSharedData {
 public:
  bool m_isNull = true;
  bool m_isUserSelfRegistrationEnabled = false;
  bool m_isEmailVerificationRequired = false;
};

namespace {

// The static pointer keeps a reference of its own, so the record stays alive when the last null
// value goes away.
const QSharedDataPointer<UserSelfRegistrationOptionsData> &nullUserSelfRegistrationOptionsData() {
  static const QSharedDataPointer<UserSelfRegistrationOptionsData> data(
      new UserSelfRegistrationOptionsData);
  return data;
}

}  // namespace

UserSelfRegistrationOptions::UserSelfRegistrationOptions()
    : d(nullUserSelfRegistrationOptionsData()) {}

UserSelfRegistrationOptions::UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled,
                                                         bool isEmailVerificationRequired)
    : d(new UserSelfRegistrationOptionsData) {
  // The record was just created and has one owner, so these writes through d do not trigger a
  // detaching copy.
  d->m_isNull = false;
  d->m_isUserSelfRegistrationEnabled = isUserSelfRegistrationEnabled;
  d->m_isEmailVerificationRequired = isEmailVerificationRequired;
}

// Defaulted here and not in the header, because copying and destroying the pointer needs the
// complete data class. A moved-from object holds no record, so assign to it before calling its
// accessors.
UserSelfRegistrationOptions::UserSelfRegistrationOptions(
    const UserSelfRegistrationOptions &other) = default;
UserSelfRegistrationOptions::UserSelfRegistrationOptions(
    UserSelfRegistrationOptions &&other) noexcept = default;
UserSelfRegistrationOptions &UserSelfRegistrationOptions::operator=(
    const UserSelfRegistrationOptions &other) = default;
UserSelfRegistrationOptions &UserSelfRegistrationOptions::operator=(
    UserSelfRegistrationOptions &&other) noexcept = default;
UserSelfRegistrationOptions::~UserSelfRegistrationOptions() = default;

// Has both switches off like the null value, yet isNull() is false and the two compare unequal.
const UserSelfRegistrationOptions &UserSelfRegistrationOptions::defaultOptions() {
  static const UserSelfRegistrationOptions options(false, false);
  return options;
}

bool UserSelfRegistrationOptions::isNull() const { return d->m_isNull; }
bool UserSelfRegistrationOptions::isUserSelfRegistrationEnabled() const {
  return d->m_isUserSelfRegistrationEnabled;
}
bool UserSelfRegistrationOptions::isEmailVerificationRequired() const {
  return d->m_isEmailVerificationRequired;
}

UserSelfRegistrationOptions UserSelfRegistrationOptions::fromByteArray(const QByteArray &bytes) {
  ArgReader reader(bytes);
  const bool isUserSelfRegistrationEnabled = reader.readBool();
  const bool isEmailVerificationRequired = reader.readBool();
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return UserSelfRegistrationOptions();
  }
  return UserSelfRegistrationOptions(isUserSelfRegistrationEnabled, isEmailVerificationRequired);
}

// A null value writes two false Bools, so reading its bytes back gives a non-null value equal to
// defaultOptions().
QByteArray UserSelfRegistrationOptions::toByteArray() const {
  ArgList args;
  args.addBool(d->m_isUserSelfRegistrationEnabled);
  args.addBool(d->m_isEmailVerificationRequired);
  return args.toByteArray();
}

bool UserSelfRegistrationOptions::operator==(const UserSelfRegistrationOptions &other) const {
  return d->m_isNull == other.d->m_isNull &&
         d->m_isUserSelfRegistrationEnabled == other.d->m_isUserSelfRegistrationEnabled &&
         d->m_isEmailVerificationRequired == other.d->m_isEmailVerificationRequired;
}

QString UserSelfRegistrationOptions::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("UserSelfRegistrationOptions::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.addBool(QStringLiteral("m_isUserSelfRegistrationEnabled"),
                  d->m_isUserSelfRegistrationEnabled);
  builder.addBool(QStringLiteral("m_isEmailVerificationRequired"),
                  d->m_isEmailVerificationRequired);
  return builder.toString();
}
