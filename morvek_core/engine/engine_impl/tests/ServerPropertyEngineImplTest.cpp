/*
 * Covers the server's settings: reading falls back to defaults, writing stores one row per type,
 * and a change is announced with its old and new value. The fixture collects each change event as
 * a pair, and the tests compare those pairs with the row count and with what the getters return.
 * The server id stands apart, since reading it for the first time creates and stores it. The
 * fixture can also reopen the same database file under a new engine, to tell stored values from
 * remembered ones.
 */
#include "EngineTestFixture.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"

namespace engine_impl_test {
namespace {

class ServerPropertyEngineImplTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_onEvent = [this](const EngineEvent &event) {
      if (event.type() == EngineEventType(EngineEventType::ServerPropertyChangedEngineEvent)) {
        const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
        // The event is only a reference during the call, so both properties are copied into the
        // list.
        m_changes.append({changed.serverProperty(), changed.oldServerProperty()});
      }
    };
  }

  // Asks m_engine on every call instead of keeping the pointer, because restart() replaces the
  // engine.
  ServerPropertyEngine *properties() { return m_engine->serverPropertyEngine(); }

  // Closes the database and opens it again, as a restart of the server does.
  void restart() {
    // The old engine has to go before the file is opened again. Pointers taken from the old engine
    // or storage must not be used after this call.
    m_engine.reset();
    m_sqliteStorage = new storage_impl::StorageImpl(m_databaseFilePathName);
    m_storage = storage_cache_impl::createStorageCache(m_sqliteStorage, nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
  }

  struct Change {
    ServerProperty serverProperty;
    // Null when the type had no row before the change.
    ServerProperty oldServerProperty;
  };
  QList<Change> m_changes;
};

// The getters return defaults without storing them. The server id is left out here because reading
// it would write a row.
TEST_F(ServerPropertyEngineImplTest, EmptyDatabaseGivesTheDefaultsAndWritesNothing) {
  EXPECT_EQ(properties()->basicGlobalPermissions(), GlobalPermissions::allGranted());
  EXPECT_EQ(properties()->basicPublicRoomPermissions(), RoomPermissions::allGranted());
  EXPECT_EQ(properties()->basicPrivateRoomPermissions(), RoomPermissions::allGranted());
  EXPECT_EQ(properties()->webApiAccessTokens(), WebApiAccessTokens());
  EXPECT_EQ(properties()->serverPushNotificationOptions(),
            ServerPushNotificationOptions::defaultOptions());
  EXPECT_EQ(properties()->directoryServerOptions(), DirectoryServerOptions::defaultOptions());
  EXPECT_EQ(properties()->smtpServerOptions(), SmtpServerOptions::defaultOptions());
  // Spelled out as a number, so a change of the default port is noticed even though both sides of
  // the comparison above would change together.
  EXPECT_EQ(properties()->smtpServerOptions().smtpServerPort(), 587);
  EXPECT_EQ(properties()->userSelfRegistrationOptions(),
            UserSelfRegistrationOptions::defaultOptions());
  EXPECT_EQ(properties()->selfSignedSslCertificateOptions(), SelfSignedSslCertificateOptions());
  EXPECT_EQ(properties()->webClientOptions(), WebClientOptions::defaultOptions());

  EXPECT_EQ(countRows("SERVER_PROPERTY"), 0);
  EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(ServerPropertyEngineImplTest, StoredValuesAreReadBack) {
  const SmtpServerOptions smtp(QStringLiteral("mail.example.org"), 465, QStringLiteral("sender"),
                               QStringLiteral("secret"), QStringLiteral("sender@example.org"),
                               QStringLiteral("Morvek"), true, false);
  RoomPermissions publicRoom = RoomPermissions::allGranted();
  // One permission is denied so that the value differs from the default. Otherwise a getter that
  // ignored the stored row would pass too.
  publicRoom.m_canShareScreen = PermissionState::Denied;
  GlobalPermissions global = GlobalPermissions::allGranted();
  global.m_canCreatePublicRoom = PermissionState::Denied;

  properties()->setSmtpServerOptions(smtp);
  properties()->setBasicPublicRoomPermissions(publicRoom);
  properties()->setBasicGlobalPermissions(global);

  EXPECT_EQ(properties()->smtpServerOptions(), smtp);
  EXPECT_EQ(properties()->basicPublicRoomPermissions(), publicRoom);
  EXPECT_EQ(properties()->basicGlobalPermissions(), global);
  // Each type has its own row.
  EXPECT_EQ(properties()->basicPrivateRoomPermissions(), RoomPermissions::allGranted());
  EXPECT_EQ(countRows("SERVER_PROPERTY"), 3);
  EXPECT_EQ(m_changes.size(), 3);
}

TEST_F(ServerPropertyEngineImplTest, SettingTheSameValueTwiceRaisesOneEvent) {
  const SmtpServerOptions first(QStringLiteral("a.example.org"), 25, QString(), QString(),
                                QStringLiteral("a@example.org"), QString(), false, true);
  const SmtpServerOptions second(QStringLiteral("b.example.org"), 25, QString(), QString(),
                                 QStringLiteral("b@example.org"), QString(), false, true);

  properties()->setSmtpServerOptions(first);
  // The value equals the stored one, so this call must raise no event.
  properties()->setSmtpServerOptions(first);
  ASSERT_EQ(m_changes.size(), 1);
  EXPECT_TRUE(m_changes.at(0).oldServerProperty.isNull());
  EXPECT_EQ(m_changes.at(0).serverProperty, ServerProperty::fromSmtpServerOptions(first));

  properties()->setSmtpServerOptions(second);
  ASSERT_EQ(m_changes.size(), 2);
  // The old value is the one stored before, so a listener can compare the two without reading the
  // database.
  EXPECT_EQ(m_changes.at(1).oldServerProperty, ServerProperty::fromSmtpServerOptions(first));
  EXPECT_EQ(m_changes.at(1).serverProperty, ServerProperty::fromSmtpServerOptions(second));
  // m_events holds events of every type, so this also shows that nothing else was raised.
  EXPECT_EQ(m_events.size(), 2);
}

TEST_F(ServerPropertyEngineImplTest, StoringTheDefaultOverNoRowIsAChange) {
  // These are the values the getters would return anyway, but no row exists yet. The comparison is
  // made with the stored row and not with the fallback, so both calls write and both raise an
  // event.
  properties()->setBasicGlobalPermissions(GlobalPermissions::allGranted());
  properties()->setWebClientOptions(WebClientOptions::defaultOptions());

  EXPECT_EQ(countRows("SERVER_PROPERTY"), 2);
  ASSERT_EQ(m_changes.size(), 2);
  EXPECT_TRUE(m_changes.at(0).oldServerProperty.isNull());
  EXPECT_EQ(m_changes.at(0).serverProperty.type(),
            ServerPropertyType(ServerPropertyType::BasicGlobalPermissions));
}

TEST_F(ServerPropertyEngineImplTest, ServerIdIsMadeOnceAndSurvivesARestart) {
  // The first read makes an id of 16 bytes, stores it and raises the change event with a null old
  // value.
  const QByteArray serverId = properties()->serverId();
  EXPECT_EQ(serverId.size(), 16);
  EXPECT_EQ(countRows("SERVER_PROPERTY"), 1);
  ASSERT_EQ(m_changes.size(), 1);
  EXPECT_TRUE(m_changes.at(0).oldServerProperty.isNull());
  EXPECT_EQ(m_changes.at(0).serverProperty, ServerProperty::fromServerId(serverId));

  // The second read returns the stored id, and the number of changes stays at one.
  EXPECT_EQ(properties()->serverId(), serverId);
  EXPECT_EQ(m_changes.size(), 1);

  // The engine and storage are new, so the same id can only come from the database file.
  restart();
  EXPECT_EQ(properties()->serverId(), serverId);

  // Has the same length as a generated id. Setting it replaces the id, and the next read returns
  // it instead of making another.
  const QByteArray replacement(16, '\x5a');
  properties()->setServerId(replacement);
  EXPECT_EQ(properties()->serverId(), replacement);
}

}  // namespace
}  // namespace engine_impl_test
