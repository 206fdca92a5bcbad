#pragma once

#include <QString>

#include "DirectoryServerOptions.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"

namespace network_message_processor_impl {

// The options with their one secret replaced: blanked before they go to a client, or the stored
// one put back into options a client sent. Null options stay null.
DirectoryServerOptions directoryServerOptionsWithAdminPassword(
    const DirectoryServerOptions &options, const QString &adminPassword);
SmtpServerOptions smtpServerOptionsWithPassword(const SmtpServerOptions &options,
                                                const QString &password);
ServerPushNotificationOptions pushOptionsWithAndroidPrivateKey(
    const ServerPushNotificationOptions &options, const QString &privateKey);

}  // namespace network_message_processor_impl
