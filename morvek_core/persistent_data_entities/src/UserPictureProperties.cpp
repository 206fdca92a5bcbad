#include "UserPictureProperties.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

QString UserPictureProperties::toString() const {
  return ToStringBuilder(StringUtil::shortClassNameFromFullMethodName(
                             QStringLiteral("UserPictureProperties::toString")))
      .toString();
}
