#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

class CustomPushOptionsForAndroidData;

// The organisation's own Firebase service account for Android push. Part of the server's push
// options; the private key never leaves the server (the push options blank it for clients).
class CustomPushOptionsForAndroid {
 public:
  // The null value with seven empty texts.
  CustomPushOptionsForAndroid();
  // Not null; validates nothing.
  CustomPushOptionsForAndroid(const QString &projectId, const QString &applicationId,
                              const QString &apiKey, const QString &privateKeyId,
                              const QString &privateKey, const QString &clientEmail,
                              const QString &tokenUri);
  CustomPushOptionsForAndroid(const CustomPushOptionsForAndroid &other);
  CustomPushOptionsForAndroid(CustomPushOptionsForAndroid &&other) noexcept;
  CustomPushOptionsForAndroid &operator=(const CustomPushOptionsForAndroid &other);
  CustomPushOptionsForAndroid &operator=(CustomPushOptionsForAndroid &&other) noexcept;
  ~CustomPushOptionsForAndroid();

  bool isNull() const;
  const QString &projectId() const;
  const QString &applicationId() const;
  // Handed to clients inside the Firebase options; not a secret.
  const QString &apiKey() const;
  const QString &privateKeyId() const;
  const QString &privateKey() const;
  const QString &clientEmail() const;
  const QString &tokenUri() const;

  // Empty bytes give the null value silently; otherwise seven Strings in member order (later
  // items ignored). Unreadable bytes log the reader's error text and give the null value.
  static CustomPushOptionsForAndroid fromByteArray(const QByteArray &bytes);
  // Empty when null.
  QByteArray toByteArray() const;

  bool operator==(const CustomPushOptionsForAndroid &other) const;

  // The private key only as its length.
  QString toString() const;

 private:
  QSharedDataPointer<CustomPushOptionsForAndroidData> d;
};
