#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QUrl>

class FcmServiceAccountData;

// An own Firebase service account: what a locally signed FCM access token is made from.
class FcmServiceAccount {
 public:
  // The null account: empty texts, an empty URL.
  FcmServiceAccount();
  // Not null; validates nothing. privateKey is PEM text whose line breaks may be written as
  // the two characters backslash and n.
  FcmServiceAccount(const QString &projectId, const QString &privateKeyId,
                    const QString &privateKey, const QString &clientEmail, const QUrl &tokenUri);
  FcmServiceAccount(const FcmServiceAccount &other);
  FcmServiceAccount(FcmServiceAccount &&other) noexcept;
  FcmServiceAccount &operator=(const FcmServiceAccount &other);
  FcmServiceAccount &operator=(FcmServiceAccount &&other) noexcept;
  ~FcmServiceAccount();

  bool isNull() const;
  const QString &projectId() const;
  const QString &privateKeyId() const;
  const QString &privateKey() const;
  const QString &clientEmail() const;
  // The token endpoint, also the token's audience.
  const QUrl &tokenUri() const;

  bool operator==(const FcmServiceAccount &other) const;

  // The private key only as its length.
  QString toString() const;

 private:
  QSharedDataPointer<FcmServiceAccountData> d;
};
