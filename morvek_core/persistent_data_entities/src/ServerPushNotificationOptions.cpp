/*
 * Keeps the push switches and the custom push accounts in an implicitly shared block and turns
 * them into bytes and back. Copies share the block until one of them is written through its
 * non-const pointer, which first gives that copy a block of its own. Values are filled by the
 * six-argument constructor, and fromByteArray ends either there or in the null value. toByteArray
 * writes the items in the order in which fromByteArray reads them, so the two must change
 * together.
 */
#include "ServerPushNotificationOptions.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

// The block behind d. Detaching copies it whole through the implicit copy constructor, so a new
// field is carried along without further code. The starting values below make up the null value.
class ServerPushNotificationOptionsData : public QSharedData {
 public:
  // Starts true; the full constructor and setCustomAndroidPrivateKey clear it, and nothing here
  // sets it back within a block.
  bool m_isNull = true;
  bool m_isPushNotificationsEnabledForAndroid = false;
  bool m_isPushNotificationsEnabledForIOS = false;
  bool m_isUseCustomPushOptionsForAndroid = false;
  bool m_isUseCustomPushOptionsForIOS = false;
  CustomPushOptionsForAndroid m_customPushOptionsForAndroid;
  CustomPushOptionsForIOS m_customPushOptionsForIOS;
};

namespace {

const QSharedDataPointer<ServerPushNotificationOptionsData>
    &nullServerPushNotificationOptionsData() {
  // Built on the first call and kept until the program ends. The reference held here keeps the
  // count at two or more while a null value exists, so a write through such a value copies the
  // block instead of changing it for all.
  static const QSharedDataPointer<ServerPushNotificationOptionsData> data(
      new ServerPushNotificationOptionsData);
  return data;
}

}  // namespace

ServerPushNotificationOptions::ServerPushNotificationOptions()
    : d(nullServerPushNotificationOptionsData()) {}

ServerPushNotificationOptions::ServerPushNotificationOptions(
    bool isPushNotificationsEnabledForAndroid, bool isPushNotificationsEnabledForIOS,
    bool isUseCustomPushOptionsForAndroid, bool isUseCustomPushOptionsForIOS,
    const CustomPushOptionsForAndroid &customPushOptionsForAndroid,
    const CustomPushOptionsForIOS &customPushOptionsForIOS)
    : d(new ServerPushNotificationOptionsData) {
  d->m_isNull = false;
  d->m_isPushNotificationsEnabledForAndroid = isPushNotificationsEnabledForAndroid;
  d->m_isPushNotificationsEnabledForIOS = isPushNotificationsEnabledForIOS;
  d->m_isUseCustomPushOptionsForAndroid = isUseCustomPushOptionsForAndroid;
  d->m_isUseCustomPushOptionsForIOS = isUseCustomPushOptionsForIOS;
  d->m_customPushOptionsForAndroid = customPushOptionsForAndroid;
  d->m_customPushOptionsForIOS = customPushOptionsForIOS;
}

// These members are defaulted here and not in the header, where the data class is only declared:
// copying or dropping the pointer may delete the block, which needs the complete type.
ServerPushNotificationOptions::ServerPushNotificationOptions(
    const ServerPushNotificationOptions &other) = default;
// The moved-from object is left without a block, so it may only be assigned to or destroyed; even
// isNull would follow a null pointer.
ServerPushNotificationOptions::ServerPushNotificationOptions(
    ServerPushNotificationOptions &&other) noexcept = default;
ServerPushNotificationOptions &ServerPushNotificationOptions::operator=(
    const ServerPushNotificationOptions &other) = default;
ServerPushNotificationOptions &ServerPushNotificationOptions::operator=(
    ServerPushNotificationOptions &&other) noexcept = default;
ServerPushNotificationOptions::~ServerPushNotificationOptions() = default;

const ServerPushNotificationOptions &ServerPushNotificationOptions::defaultOptions() {
  static const ServerPushNotificationOptions options(true, true, false, false,
                                                     CustomPushOptionsForAndroid(),
                                                     CustomPushOptionsForIOS());
  return options;
}

bool ServerPushNotificationOptions::isNull() const { return d->m_isNull; }
bool ServerPushNotificationOptions::isPushNotificationsEnabledForAndroid() const {
  return d->m_isPushNotificationsEnabledForAndroid;
}
bool ServerPushNotificationOptions::isPushNotificationsEnabledForIOS() const {
  return d->m_isPushNotificationsEnabledForIOS;
}
bool ServerPushNotificationOptions::isUseCustomPushOptionsForAndroid() const {
  return d->m_isUseCustomPushOptionsForAndroid;
}
bool ServerPushNotificationOptions::isUseCustomPushOptionsForIOS() const {
  return d->m_isUseCustomPushOptionsForIOS;
}
const CustomPushOptionsForAndroid &ServerPushNotificationOptions::customPushOptionsForAndroid()
    const {
  return d->m_customPushOptionsForAndroid;
}
const CustomPushOptionsForIOS &ServerPushNotificationOptions::customPushOptionsForIOS() const {
  return d->m_customPushOptionsForIOS;
}

// Looks at the two enabled switches only, so custom accounts alone do not count; the null value
// gives false.
bool ServerPushNotificationOptions::isPushNotificationsEnabledForAnyPlatform() const {
  return d->m_isPushNotificationsEnabledForAndroid || d->m_isPushNotificationsEnabledForIOS;
}

FirebaseOptions ServerPushNotificationOptions::firebaseOptions() const {
  if (!d->m_isUseCustomPushOptionsForAndroid) {
    return FirebaseOptions();
  }
  // Three of the Android fields are handed on; the private key, its id, the client email and the
  // token URI stay behind. Whether Android notifications are enabled is not consulted.
  const CustomPushOptionsForAndroid &custom = d->m_customPushOptionsForAndroid;
  return FirebaseOptions(custom.projectId(), custom.applicationId(), custom.apiKey());
}

void ServerPushNotificationOptions::setCustomAndroidPrivateKey(
    const QString &privateKey, ServerPushNotificationOptions *options) {
  if (options == nullptr) {
    return;
  }
  // The non-const data() detaches first, so other copies, and the shared null block when *options
  // was null, keep their old key. With the pointer taken once, the writes below land in the same
  // block.
  ServerPushNotificationOptionsData *data = options->d.data();
  const CustomPushOptionsForAndroid old = data->m_customPushOptionsForAndroid;
  data->m_isNull = false;
  data->m_customPushOptionsForAndroid =
      CustomPushOptionsForAndroid(old.projectId(), old.applicationId(), old.apiKey(),
                                  old.privateKeyId(), privateKey, old.clientEmail(),
                                  old.tokenUri());
}

ServerPushNotificationOptions ServerPushNotificationOptions::fromByteArray(
    const QByteArray &bytes) {
  ArgList args;
  if (!ArgList::fromByteArray(bytes, &args)) {
    // The list did not parse, so a reader is made over the same bytes just for its error text.
    logFormReaderError(ArgReader(bytes).errorText());
    return ServerPushNotificationOptions();
  }
  ArgReader reader(args);
  // The item count alone tells the two forms apart, so the current form must not shrink to one
  // item. A single true, for example, gives the switches true, true, false, false and null custom
  // options.
  if (args.count() == 1) {
    // The older form had one switch for every platform and no custom accounts.
    const bool isEnabled = reader.readBool();
    if (reader.hasError()) {
      logFormReaderError(reader.errorText());
      return ServerPushNotificationOptions();
    }
    return ServerPushNotificationOptions(isEnabled, isEnabled, false, false,
                                         CustomPushOptionsForAndroid(),
                                         CustomPushOptionsForIOS());
  }
  const bool isPushNotificationsEnabledForAndroid = reader.readBool();
  const bool isPushNotificationsEnabledForIOS = reader.readBool();
  const bool isUseCustomPushOptionsForAndroid = reader.readBool();
  const bool isUseCustomPushOptionsForIOS = reader.readBool();
  const QByteArray androidBytes = reader.readByteArray();
  const QByteArray iosBytes = reader.readByteArray();
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return ServerPushNotificationOptions();
  }
  // The nested bytes are decoded only now, by their own classes, and the outcome does not change
  // the switches read above.
  return ServerPushNotificationOptions(
      isPushNotificationsEnabledForAndroid, isPushNotificationsEnabledForIOS,
      isUseCustomPushOptionsForAndroid, isUseCustomPushOptionsForIOS,
      CustomPushOptionsForAndroid::fromByteArray(androidBytes),
      CustomPushOptionsForIOS::fromByteArray(iosBytes));
}

// The null flag is not written, and six readable items come back as a non-null value.
QByteArray ServerPushNotificationOptions::toByteArray() const {
  ArgList args;
  args.addBool(d->m_isPushNotificationsEnabledForAndroid);
  args.addBool(d->m_isPushNotificationsEnabledForIOS);
  args.addBool(d->m_isUseCustomPushOptionsForAndroid);
  args.addBool(d->m_isUseCustomPushOptionsForIOS);
  // Each account is nested as a single item, so its own fields can change without shifting this
  // list.
  args.addByteArray(d->m_customPushOptionsForAndroid.toByteArray());
  args.addByteArray(d->m_customPushOptionsForIOS.toByteArray());
  return args.toByteArray();
}

bool ServerPushNotificationOptions::operator==(const ServerPushNotificationOptions &other) const {
  // Two values sharing a block, as two untouched null values do, are equal without a look at the
  // fields.
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull &&
         d->m_isPushNotificationsEnabledForAndroid ==
             other.d->m_isPushNotificationsEnabledForAndroid &&
         d->m_isPushNotificationsEnabledForIOS == other.d->m_isPushNotificationsEnabledForIOS &&
         d->m_isUseCustomPushOptionsForAndroid == other.d->m_isUseCustomPushOptionsForAndroid &&
         d->m_isUseCustomPushOptionsForIOS == other.d->m_isUseCustomPushOptionsForIOS &&
         d->m_customPushOptionsForAndroid == other.d->m_customPushOptionsForAndroid &&
         d->m_customPushOptionsForIOS == other.d->m_customPushOptionsForIOS;
}

// The custom options go through their own toString, so what is shown of their keys is decided
// there.
QString ServerPushNotificationOptions::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("ServerPushNotificationOptions::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.addBool(QStringLiteral("m_isPushNotificationsEnabledForAndroid"),
                  d->m_isPushNotificationsEnabledForAndroid);
  builder.addBool(QStringLiteral("m_isPushNotificationsEnabledForIOS"),
                  d->m_isPushNotificationsEnabledForIOS);
  builder.addBool(QStringLiteral("m_isUseCustomPushOptionsForAndroid"),
                  d->m_isUseCustomPushOptionsForAndroid);
  builder.addBool(QStringLiteral("m_isUseCustomPushOptionsForIOS"),
                  d->m_isUseCustomPushOptionsForIOS);
  builder.add(QStringLiteral("m_customPushOptionsForAndroid.toString()"),
              d->m_customPushOptionsForAndroid.toString());
  builder.add(QStringLiteral("m_customPushOptionsForIOS.toString()"),
              d->m_customPushOptionsForIOS.toString());
  return builder.toString();
}
