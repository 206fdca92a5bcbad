#include "UserPicture.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class UserPictureData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_userId = 0;
  QByteArray m_imageData;
  UserPictureProperties m_properties;
  qint64 m_createdUtcMillis = 0;
  qint64 m_lastModifiedUtcMillis = 0;
};

namespace {

// Every null picture shares one data block, so default construction allocates nothing.
const QSharedDataPointer<UserPictureData> &nullUserPictureData() {
  static const QSharedDataPointer<UserPictureData> data(new UserPictureData);
  return data;
}

}  // namespace

UserPicture::UserPicture() : d(nullUserPictureData()) {}

UserPicture::UserPicture(qint64 userId, const QByteArray &imageData,
                         const UserPictureProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : d(new UserPictureData) {
  d->m_isNull = false;
  d->m_userId = userId;
  d->m_imageData = imageData;
  d->m_properties = properties;
  d->m_createdUtcMillis = createdUtcMillis;
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

UserPicture::UserPicture(const UserPicture &other) = default;
UserPicture::UserPicture(UserPicture &&other) noexcept = default;
UserPicture &UserPicture::operator=(const UserPicture &other) = default;
UserPicture &UserPicture::operator=(UserPicture &&other) noexcept = default;
UserPicture::~UserPicture() = default;

bool UserPicture::isNull() const { return d->m_isNull; }
qint64 UserPicture::userId() const { return d->m_userId; }
const QByteArray &UserPicture::imageData() const { return d->m_imageData; }
const UserPictureProperties &UserPicture::properties() const { return d->m_properties; }
qint64 UserPicture::createdUtcMillis() const { return d->m_createdUtcMillis; }
qint64 UserPicture::lastModifiedUtcMillis() const { return d->m_lastModifiedUtcMillis; }

bool UserPicture::operator==(const UserPicture &other) const {
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_userId == other.d->m_userId &&
         d->m_imageData == other.d->m_imageData && d->m_properties == other.d->m_properties &&
         d->m_createdUtcMillis == other.d->m_createdUtcMillis &&
         d->m_lastModifiedUtcMillis == other.d->m_lastModifiedUtcMillis;
}

QString UserPicture::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserPicture::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_userId"), QString::number(d->m_userId));
  builder.add(QStringLiteral("m_imageData.length()"), QString::number(d->m_imageData.size()));
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  builder.add(QStringLiteral("m_createdUtcMillis"), QString::number(d->m_createdUtcMillis));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"),
              QString::number(d->m_lastModifiedUtcMillis));
  return builder.toString();
}
