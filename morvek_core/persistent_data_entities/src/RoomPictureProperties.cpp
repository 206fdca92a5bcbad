/*
 * Gives the record's text form from a ToStringBuilder to which no field is added.
 */
#include "RoomPictureProperties.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

QString RoomPictureProperties::toString() const {
  return ToStringBuilder(StringUtil::shortClassNameFromFullMethodName(
                             QStringLiteral("RoomPictureProperties::toString")))
      .toString();
}
