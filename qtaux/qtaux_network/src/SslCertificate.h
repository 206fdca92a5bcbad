#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A server certificate together with its private key. The value constructor takes both as
// they are; nothing checks that they belong together.
class SslCertificate {
 public:
  // The null value: a null certificate and a null key.
  SslCertificate();
  SslCertificate(const QSslCertificate &certificate, const QSslKey &privateKey);

  bool isNull() const { return m_isNull; }
  const QSslCertificate &certificate() const { return m_certificate; }
  const QSslKey &privateKey() const { return m_privateKey; }

  friend bool operator==(const SslCertificate &a, const SslCertificate &b) = default;

 private:
  bool m_isNull = true;
  QSslCertificate m_certificate;
  QSslKey m_privateKey;
};
