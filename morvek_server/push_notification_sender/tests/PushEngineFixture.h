#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "CreateStorageCache.h"
#include "CustomPushOptionsForAndroid.h"
#include "EngineImpl.h"
#include "PushServiceSettings.h"
#include "ServerPropertyEngine.h"
#include "ServerPushNotificationOptions.h"
#include "StorageImpl.h"

namespace push_notification_sender_test {

inline ServerPushNotificationOptions pushOptions(
    bool android, bool ios, bool isCustomAndroid = false,
    const CustomPushOptionsForAndroid &custom = CustomPushOptionsForAndroid()) {
  return ServerPushNotificationOptions(
      android, ios, isCustomAndroid, false, custom,
      ServerPushNotificationOptions::defaultOptions().customPushOptionsForIOS());
}

// Puts the push services' addresses back as they were (the test environment points them at a
// closed loopback port) when it goes.
class PushServiceSettingsGuard {
 public:
  PushServiceSettingsGuard() {
    for (const char *key : kKeys) {
      m_saved.append(QSettings().value(QLatin1StringView(key)));
    }
  }
  ~PushServiceSettingsGuard() {
    QSettings settings;
    for (qsizetype i = 0; i < m_saved.size(); ++i) {
      if (m_saved.at(i).isValid()) {
        settings.setValue(QLatin1StringView(kKeys[i]), m_saved.at(i));
      } else {
        settings.remove(QLatin1StringView(kKeys[i]));
      }
    }
  }
  PushServiceSettingsGuard(const PushServiceSettingsGuard &) = delete;
  PushServiceSettingsGuard &operator=(const PushServiceSettingsGuard &) = delete;

 private:
  static constexpr const char *kKeys[] = {
      PushServiceSettings::kPushTokenServiceEndpointKey, PushServiceSettings::kFcmEndpointKey,
      PushServiceSettings::kApnsProductionEndpointKey, PushServiceSettings::kApnsSandboxEndpointKey,
      PushServiceSettings::kApnsTopicKey};
  QList<QVariant> m_saved;
};

// An engine over a fresh database file, as the server builds it; no push options are stored,
// so pushes are on for both platforms.
class PushEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    auto *storage = new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("push.db")));
    m_engine = std::make_unique<engine_impl::EngineImpl>(
        storage_cache_impl::createStorageCache(storage, nullptr));
  }

  void TearDown() override { m_engine.reset(); }

  ServerPropertyEngine *properties() { return m_engine->serverPropertyEngine(); }

  PushServiceSettingsGuard m_settings;
  QTemporaryDir m_directory;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

}  // namespace push_notification_sender_test
