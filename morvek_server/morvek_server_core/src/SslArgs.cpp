/*
 * Builds the filled form of the TLS settings and their text form, in which the private key
 * password appears only as its length.
 */
#include "SslArgs.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

// The result is not null even if all three strings are empty; only m_isNull decides that, and the
// default constructor leaves it true.
SslArgs::SslArgs(const QString &sslCertificatePath, const QString &sslPrivateKeyPath,
                 const QString &sslPrivateKeyPassword)
    : m_isNull(false),
      m_sslCertificatePath(sslCertificatePath),
      m_sslPrivateKeyPath(sslPrivateKeyPath),
      m_sslPrivateKeyPassword(sslPrivateKeyPassword) {}

QString SslArgs::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("SslArgs::toString")));
  builder.addBool(QStringLiteral("m_isNull"), m_isNull);
  builder.add(QStringLiteral("m_sslCertificatePath"), m_sslCertificatePath);
  builder.add(QStringLiteral("m_sslPrivateKeyPath"), m_sslPrivateKeyPath);
  // A password of 8 characters is shown as 8.
  builder.add(QStringLiteral("m_sslPrivateKeyPassword.size()"),
              QString::number(m_sslPrivateKeyPassword.size()));
  return builder.toString();
}
