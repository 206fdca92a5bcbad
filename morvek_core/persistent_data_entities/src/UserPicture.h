#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "UserPictureProperties.h"

class UserPictureData;

// The image of one user, stored whole as the encoded bytes the client sent; at most one per
// user. A copyable value: copies share the image bytes. The default value is the null picture.
class UserPicture {
 public:
  UserPicture();
  // Validates and decodes nothing; only this constructor's choice makes a picture not null.
  UserPicture(qint64 userId, const QByteArray &imageData, const UserPictureProperties &properties,
              qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);
  UserPicture(const UserPicture &other);
  UserPicture(UserPicture &&other) noexcept;
  UserPicture &operator=(const UserPicture &other);
  UserPicture &operator=(UserPicture &&other) noexcept;
  ~UserPicture();

  bool isNull() const;
  qint64 userId() const;
  const QByteArray &imageData() const;
  const UserPictureProperties &properties() const;
  qint64 createdUtcMillis() const;
  qint64 lastModifiedUtcMillis() const;

  bool operator==(const UserPicture &other) const;

  // Shows the image only as its byte count.
  QString toString() const;

 private:
  QSharedDataPointer<UserPictureData> d;
};
