/*
 * Holds the mail server settings as one implicitly shared value and converts them to and from a
 * positional byte form. Reading is all or nothing: either the items are readable and the full
 * constructor makes the value, or the result is null. Neither the constructor nor the reading
 * judges the content, so code about to use the settings has to call isValid itself. There are no
 * setters; a change means building a new value.
 */
#include "SmtpServerOptions.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "EmailAddressInputValidator.h"
#include "HostNameInputValidator.h"
#include "PasswordInputValidator.h"
#include "PortNumberInputValidator.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "UserNameInputValidator.h"
#include "impl/FormReadLog.h"

// These starting values are the null value. A block is filled once, by the full constructor, and
// not written afterwards.
class SmtpServerOptionsData : public QSharedData {
 public:
  bool m_isNull = true;
  QString m_smtpServerHost;
  quint16 m_smtpServerPort = 0;
  QString m_userName;
  QString m_password;
  QString m_senderEmail;
  QString m_senderDisplayName;
  bool m_useSmtpsProtocol = false;
  bool m_isUnencryptedSmtpConnectionAllowed = false;
};

namespace {

const QSharedDataPointer<SmtpServerOptionsData> &nullSmtpServerOptionsData() {
  // Created on first use, which C++ makes thread-safe, and shared by the null values from then on.
  static const QSharedDataPointer<SmtpServerOptionsData> data(new SmtpServerOptionsData);
  return data;
}

}  // namespace

SmtpServerOptions::SmtpServerOptions() : d(nullSmtpServerOptionsData()) {}

SmtpServerOptions::SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort,
                                     const QString &userName, const QString &password,
                                     const QString &senderEmail,
                                     const QString &senderDisplayName, bool useSmtpsProtocol,
                                     bool isUnencryptedSmtpConnectionAllowed)
    : d(new SmtpServerOptionsData) {
  // The new block is not shared yet, so writing through d makes no copy of it.
  d->m_isNull = false;
  d->m_smtpServerHost = smtpServerHost;
  d->m_smtpServerPort = smtpServerPort;
  d->m_userName = userName;
  d->m_password = password;
  d->m_senderEmail = senderEmail;
  d->m_senderDisplayName = senderDisplayName;
  d->m_useSmtpsProtocol = useSmtpsProtocol;
  d->m_isUnencryptedSmtpConnectionAllowed = isUnencryptedSmtpConnectionAllowed;
}

// Defined here because the header only declares the data class, and the shared pointer needs its
// full definition to copy or free a block. A copy raises a reference count and duplicates no
// fields.
SmtpServerOptions::SmtpServerOptions(const SmtpServerOptions &other) = default;
// Leaves other without a block: assign to it or let it go, but do not call its getters.
SmtpServerOptions::SmtpServerOptions(SmtpServerOptions &&other) noexcept = default;
SmtpServerOptions &SmtpServerOptions::operator=(const SmtpServerOptions &other) = default;
SmtpServerOptions &SmtpServerOptions::operator=(SmtpServerOptions &&other) noexcept = default;
SmtpServerOptions::~SmtpServerOptions() = default;

// A non-null starting point, so isNull cannot be used to tell that the host is still missing.
const SmtpServerOptions &SmtpServerOptions::defaultOptions() {
  static const SmtpServerOptions options(QString(), 587, QString(), QString(), QString(),
                                         QString(), false, false);
  return options;
}

bool SmtpServerOptions::isNull() const { return d->m_isNull; }
const QString &SmtpServerOptions::smtpServerHost() const { return d->m_smtpServerHost; }
quint16 SmtpServerOptions::smtpServerPort() const { return d->m_smtpServerPort; }
const QString &SmtpServerOptions::userName() const { return d->m_userName; }
const QString &SmtpServerOptions::password() const { return d->m_password; }
const QString &SmtpServerOptions::senderEmail() const { return d->m_senderEmail; }
const QString &SmtpServerOptions::senderDisplayName() const { return d->m_senderDisplayName; }
bool SmtpServerOptions::useSmtpsProtocol() const { return d->m_useSmtpsProtocol; }
bool SmtpServerOptions::isUnencryptedSmtpConnectionAllowed() const {
  return d->m_isUnencryptedSmtpConnectionAllowed;
}

// The port goes in as text because its validator is given a string: 587 becomes "587", and the
// null value's port "0". The result is a plain yes or no; which field was rejected is not
// reported.
bool SmtpServerOptions::isValid() const {
  // Evaluated in order, stopping at the first rejection.
  return HostNameInputValidator().validate(d->m_smtpServerHost).isValid() &&
         PortNumberInputValidator().validate(QString::number(d->m_smtpServerPort)).isValid() &&
         UserNameInputValidator().validate(d->m_userName).isValid() &&
         // Not strict: an SMTP account's password is whatever its mail provider accepts.
         PasswordInputValidator(0).validate(d->m_password).isValid() &&
         EmailAddressInputValidator().validate(d->m_senderEmail).isValid();
}

// The reads must follow the order in toByteArray, as the items carry no names: swapping userName
// and password, both texts, would go unnoticed.
SmtpServerOptions SmtpServerOptions::fromByteArray(const QByteArray &bytes) {
  ArgReader reader(bytes);
  const QString smtpServerHost = reader.readString();
  const quint16 smtpServerPort = reader.readUInt16();
  const QString userName = reader.readString();
  const QString password = reader.readString();
  const QString senderEmail = reader.readString();
  const QString senderDisplayName = reader.readString();
  const bool useSmtpsProtocol = reader.readBool();
  const bool isUnencryptedSmtpConnectionAllowed = reader.readBool();
  // The error is looked at once, after the last read, so a damaged item discards the whole set and
  // no half-filled value gets out.
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return SmtpServerOptions();
  }
  return SmtpServerOptions(smtpServerHost, smtpServerPort, userName, password, senderEmail,
                           senderDisplayName, useSmtpsProtocol,
                           isUnencryptedSmtpConnectionAllowed);
}

// The password goes in as its text, not its length, since fromByteArray has to restore it. The
// null flag is left out, and eight readable items give a non-null value.
QByteArray SmtpServerOptions::toByteArray() const {
  ArgList args;
  args.addString(d->m_smtpServerHost);
  args.addUInt16(d->m_smtpServerPort);
  args.addString(d->m_userName);
  args.addString(d->m_password);
  args.addString(d->m_senderEmail);
  args.addString(d->m_senderDisplayName);
  args.addBool(d->m_useSmtpsProtocol);
  args.addBool(d->m_isUnencryptedSmtpConnectionAllowed);
  return args.toByteArray();
}

bool SmtpServerOptions::operator==(const SmtpServerOptions &other) const {
  // Copies that still share a block are equal without comparing their fields.
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_smtpServerHost == other.d->m_smtpServerHost &&
         d->m_smtpServerPort == other.d->m_smtpServerPort &&
         d->m_userName == other.d->m_userName && d->m_password == other.d->m_password &&
         d->m_senderEmail == other.d->m_senderEmail &&
         d->m_senderDisplayName == other.d->m_senderDisplayName &&
         d->m_useSmtpsProtocol == other.d->m_useSmtpsProtocol &&
         d->m_isUnencryptedSmtpConnectionAllowed == other.d->m_isUnencryptedSmtpConnectionAllowed;
}

QString SmtpServerOptions::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("SmtpServerOptions::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_smtpServerHost"), d->m_smtpServerHost);
  builder.add(QStringLiteral("m_smtpServerPort"), QString::number(d->m_smtpServerPort));
  builder.add(QStringLiteral("m_userName"), d->m_userName);
  // A password "abcd" shows as 4, while the other texts are added as they are.
  builder.add(QStringLiteral("m_password.size()"), QString::number(d->m_password.size()));
  builder.add(QStringLiteral("m_senderEmail"), d->m_senderEmail);
  builder.add(QStringLiteral("m_senderDisplayName"), d->m_senderDisplayName);
  builder.addBool(QStringLiteral("m_useSmtpsProtocol"), d->m_useSmtpsProtocol);
  builder.addBool(QStringLiteral("m_isUnencryptedSmtpConnectionAllowed"),
                  d->m_isUnencryptedSmtpConnectionAllowed);
  return builder.toString();
}
