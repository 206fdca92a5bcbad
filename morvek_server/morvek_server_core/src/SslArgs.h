#pragma once

#include <QString>

// The TLS certificate settings of the command line. Null when no certificate file was named,
// in which case the server uses its stored self-signed certificate.
class SslArgs {
 public:
  SslArgs() = default;
  SslArgs(const QString &sslCertificatePath, const QString &sslPrivateKeyPath,
          const QString &sslPrivateKeyPassword);

  bool isNull() const { return m_isNull; }
  const QString &sslCertificatePath() const { return m_sslCertificatePath; }
  const QString &sslPrivateKeyPath() const { return m_sslPrivateKeyPath; }
  const QString &sslPrivateKeyPassword() const { return m_sslPrivateKeyPassword; }

  friend bool operator==(const SslArgs &a, const SslArgs &b) = default;

  // The password only as its length.
  QString toString() const;

 private:
  bool m_isNull = true;
  QString m_sslCertificatePath;
  QString m_sslPrivateKeyPath;
  QString m_sslPrivateKeyPassword;
};
