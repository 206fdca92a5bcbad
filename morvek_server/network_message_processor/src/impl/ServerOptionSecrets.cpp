/*
 * Builds copies of server options that differ from the input in their secret alone. The inputs are
 * const, so a caller can blank the secret for a client without touching the options it holds.
 */
#include "impl/ServerOptionSecrets.h"

#include "CustomPushOptionsForAndroid.h"

namespace network_message_processor_impl {

DirectoryServerOptions directoryServerOptionsWithAdminPassword(
    const DirectoryServerOptions &options, const QString &adminPassword) {
  // Rebuilding from null options would pass their default fields to the full constructor, so null
  // is returned as it came.
  if (options.isNull()) {
    return options;
  }
  // Arguments go by position and each field is copied by hand; a field added to the options must
  // be added here too, or it is lost on the way.
  return DirectoryServerOptions(
      options.isDirectoryServerEnabled(), options.hostPort(), options.isSslEnabled(),
      options.adminDn(), adminPassword, options.baseDnForUserAuth(), options.attrNameForUserAuth(),
      options.isUserSyncEnabled(), options.userSyncIntervalInMillis(), options.fieldMapping());
}

SmtpServerOptions smtpServerOptionsWithPassword(const SmtpServerOptions &options,
                                                const QString &password) {
  if (options.isNull()) {
    return options;
  }
  // As above, a field left out here would not survive the password's replacement.
  return SmtpServerOptions(options.smtpServerHost(), options.smtpServerPort(), options.userName(),
                           password, options.senderEmail(), options.senderDisplayName(),
                           options.useSmtpsProtocol(),
                           options.isUnencryptedSmtpConnectionAllowed());
}

ServerPushNotificationOptions pushOptionsWithAndroidPrivateKey(
    const ServerPushNotificationOptions &options, const QString &privateKey) {
  // Setting a key makes the custom options non-null; options without them and without a key
  // to put in are left as they are.
  if (options.isNull() ||
      (options.customPushOptionsForAndroid().isNull() && privateKey.isEmpty())) {
    return options;
  }
  // The setter writes through a pointer, so it is given a copy.
  ServerPushNotificationOptions result = options;
  ServerPushNotificationOptions::setCustomAndroidPrivateKey(privateKey, &result);
  return result;
}

}  // namespace network_message_processor_impl
