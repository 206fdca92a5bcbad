/*
 * Converts attachment properties to and from the bytes of a keyed map, where a missing entry can
 * be told from a stored one and replaced by a default.
 */
#include "AttachmentProperties.h"

#include "ArgMap.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

namespace {
// This number is part of the stored bytes; with another key, records already written would read as
// having no thumbnail.
constexpr qint16 kHasThumbnailKey = 1;
}

AttachmentProperties AttachmentProperties::fromByteArray(const QByteArray &bytes) {
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    // Unreadable bytes give the same value as a map without the key, so callers cannot tell the
    // two apart.
    return AttachmentProperties();
  }
  return AttachmentProperties(map.valueBool(kHasThumbnailKey, false));
}

QByteArray AttachmentProperties::toByteArray() const {
  ArgMap map;
  map.insertBool(kHasThumbnailKey, m_hasThumbnail);
  return map.toByteArray();
}

QString AttachmentProperties::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("AttachmentProperties::toString")));
  builder.addBool(QStringLiteral("m_hasThumbnail"), m_hasThumbnail);
  return builder.toString();
}
