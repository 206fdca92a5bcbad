/*
 * Turns a session's push settings into bytes and back. The form is positional, one Bool and then
 * one Int8 list with no keys, so fromByteArray must read in the order toByteArray writes. Empty
 * input and a failed read both end in the default constructor's values.
 */
#include "UserPushNotificationOptions.h"

#include <QDebug>
#include <QStringList>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

namespace {

// Available, Away, BusyWorking, Sleeping and BusyMeeting.
const FlatSet<qint8> &defaultPresenceStatuses() {
  static const FlatSet<qint8> statuses(QList<qint8>{2, 3, 5, 6, 7});
  return statuses;
}

}  // namespace

UserPushNotificationOptions::UserPushNotificationOptions()
    : m_isPushNotificationsEnabled(true),
      m_presenceStatusesWithPushEnabled(defaultPresenceStatuses()) {}

UserPushNotificationOptions::UserPushNotificationOptions(
    bool isPushNotificationsEnabled, const FlatSet<qint8> &presenceStatusesWithPushEnabled)
    : m_isPushNotificationsEnabled(isPushNotificationsEnabled),
      m_presenceStatusesWithPushEnabled(presenceStatusesWithPushEnabled) {}

UserPushNotificationOptions UserPushNotificationOptions::fromByteArray(const QByteArray &bytes) {
  // This test comes before the reader because a snapshot without stored push options passes empty
  // bytes here, which is a normal case and must not be logged.
  if (bytes.isEmpty()) {
    return UserPushNotificationOptions();
  }
  ArgReader reader(bytes);
  const bool isEnabled = reader.readBool();
  const QList<qint8> statuses = reader.readInt8List();
  // One check after both reads is enough: on an error neither value is used, so a half-read form
  // cannot mix with the defaults.
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return UserPushNotificationOptions();
  }
  return UserPushNotificationOptions(isEnabled, FlatSet<qint8>(statuses));
}

QByteArray UserPushNotificationOptions::toByteArray() const {
  ArgList args;
  args.addBool(m_isPushNotificationsEnabled);
  args.addInt8List(m_presenceStatusesWithPushEnabled.list());
  return args.toByteArray();
}

// The default options print their set as {2,3,5,6,7}.
QString UserPushNotificationOptions::toString() const {
  QStringList codes;
  for (qint8 code : m_presenceStatusesWithPushEnabled.list()) {
    codes.append(QString::number(code));
  }
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("UserPushNotificationOptions::toString")));
  builder.addBool(QStringLiteral("m_isPushNotificationsEnabled"), m_isPushNotificationsEnabled);
  builder.add(QStringLiteral("m_presenceStatusesWithPushEnabled"),
              QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}'));
  return builder.toString();
}
