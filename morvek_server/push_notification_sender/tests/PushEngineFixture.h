#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "CreateStorageCache.h"
#include "CustomPushOptionsForAndroid.h"
#include "EngineImpl.h"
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

  QTemporaryDir m_directory;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

}  // namespace push_notification_sender_test
