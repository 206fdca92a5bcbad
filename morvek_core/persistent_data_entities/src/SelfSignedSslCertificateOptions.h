#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

class SelfSignedSslCertificateOptionsData;

// The certificate the server made for itself when no certificate was given, with its private
// key, both as PEM text: the payload of that server property. It has no defaults: absent means
// null, and the null value is stored as empty bytes.
class SelfSignedSslCertificateOptions {
 public:
  SelfSignedSslCertificateOptions();
  SelfSignedSslCertificateOptions(const QByteArray &caCertificateInPem,
                                  const QByteArray &privateKeyInPem);
  SelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &other);
  SelfSignedSslCertificateOptions(SelfSignedSslCertificateOptions &&other) noexcept;
  SelfSignedSslCertificateOptions &operator=(const SelfSignedSslCertificateOptions &other);
  SelfSignedSslCertificateOptions &operator=(SelfSignedSslCertificateOptions &&other) noexcept;
  ~SelfSignedSslCertificateOptions();

  bool isNull() const;
  const QByteArray &caCertificateInPem() const;
  const QByteArray &privateKeyInPem() const;

  // Empty bytes give the null value silently; other unreadable bytes log the reader's error
  // text and give the null value.
  static SelfSignedSslCertificateOptions fromByteArray(const QByteArray &bytes);
  // Empty when null.
  QByteArray toByteArray() const;

  bool operator==(const SelfSignedSslCertificateOptions &other) const;

  // Both PEM texts only as their lengths.
  QString toString() const;

 private:
  QSharedDataPointer<SelfSignedSslCertificateOptionsData> d;
};
