/*
 * Supplies the two non-inline methods of the memberless iOS push options: reading discards its
 * input, and the text needs only the class name.
 */
#include "CustomPushOptionsForIOS.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

CustomPushOptionsForIOS CustomPushOptionsForIOS::fromByteArray(const QByteArray &) {
  return CustomPushOptionsForIOS();
}

QString CustomPushOptionsForIOS::toString() const {
  return ToStringBuilder(StringUtil::shortClassNameFromFullMethodName(
                             QStringLiteral("CustomPushOptionsForIOS::toString")))
      .toString();
}
