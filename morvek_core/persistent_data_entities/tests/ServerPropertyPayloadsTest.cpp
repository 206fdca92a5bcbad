#include <gmock/gmock.h>

#include <QtEndian>
#include <functional>

#include "ArgList.h"
#include "DirectoryServerOptions.h"
#include "HexBytes.h"
#include "LogCapture.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebClientOptions.h"

namespace {

using test_support::LogCapture;

// A ByteArray item: tag 0x18, the 32-bit little-endian length, the bytes.
QByteArray byteArrayArgItem(const QByteArray &bytes) {
  QByteArray item = hex("18") + QByteArray(4, '\0') + bytes;
  qToLittleEndian<quint32>(quint32(bytes.size()), item.data() + 1);
  return item;
}

const CustomPushOptionsForAndroid kCustomAndroid(
    QStringLiteral("project-1"), QStringLiteral("1:123:android:abc"), QStringLiteral("AIzaKey"),
    QStringLiteral("key-id-7"), QStringLiteral("-----BEGIN PRIVATE KEY-----xyz"),
    QStringLiteral("push@project-1.example.com"), QStringLiteral("https://oauth.example/token"));

SmtpServerOptions validSmtp(const QString &host, quint16 port, const QString &userName,
                            const QString &password, const QString &senderEmail,
                            const QString &displayName = QStringLiteral("Morvek")) {
  return SmtpServerOptions(host, port, userName, password, senderEmail, displayName, true, false);
}

// Writes a value, reads it back and compares; the round trip must log nothing.
template <typename T>
void expectRoundTrip(const T &value) {
  LogCapture capture;
  const T read = T::fromByteArray(value.toByteArray());
  EXPECT_TRUE(read == value) << read.toString().toStdString();
  EXPECT_EQ(read.toString(), value.toString());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ServerPropertyPayloadsTest, DefaultsAndOtherValuesRoundTrip) {
  expectRoundTrip(DirectoryServerOptions::defaultOptions());
  expectRoundTrip(ServerPushNotificationOptions::defaultOptions());
  expectRoundTrip(SmtpServerOptions::defaultOptions());
  expectRoundTrip(UserSelfRegistrationOptions::defaultOptions());
  expectRoundTrip(WebClientOptions::defaultOptions());

  expectRoundTrip(DirectoryServerOptions(
      true, HostPort(QStringLiteral("ldap.example.org"), 389), false,
      QStringLiteral("cn=admin,dc=example,dc=org"), QStringLiteral("s3cret"),
      QStringLiteral("ou=people,dc=example,dc=org"), QStringLiteral("uid"), false, 60000,
      DirectoryFieldMapping()));
  expectRoundTrip(ServerPushNotificationOptions(false, true, true, false, kCustomAndroid,
                                                CustomPushOptionsForIOS()));
  expectRoundTrip(validSmtp(QStringLiteral("smtp.example.org"), 465, QStringLiteral("mailer"),
                            QStringLiteral("pässwört"), QStringLiteral("noreply@example.org")));
  expectRoundTrip(UserSelfRegistrationOptions(true, true));
  expectRoundTrip(SelfSignedSslCertificateOptions("-----BEGIN CERTIFICATE-----\nMII\n",
                                                  "-----BEGIN PRIVATE KEY-----\nMIE\n"));
  expectRoundTrip(WebClientOptions(false, true));
}

TEST(ServerPropertyPayloadsTest, DefaultsHoldTheBuiltInValues) {
  const DirectoryServerOptions &directory = DirectoryServerOptions::defaultOptions();
  EXPECT_EQ(&directory, &DirectoryServerOptions::defaultOptions());
  EXPECT_FALSE(directory.isNull());
  EXPECT_FALSE(directory.isDirectoryServerEnabled());
  EXPECT_EQ(directory.hostPort(), HostPort(QString(), 636));
  EXPECT_TRUE(directory.isSslEnabled());
  EXPECT_TRUE(directory.isUserSyncEnabled());
  EXPECT_EQ(directory.userSyncIntervalInMillis(), 3600000);
  EXPECT_EQ(directory.fieldMapping(), DirectoryFieldMapping::defaultMapping());

  const ServerPushNotificationOptions &push = ServerPushNotificationOptions::defaultOptions();
  EXPECT_EQ(push.toString(),
            "ServerPushNotificationOptions[m_isPushNotificationsEnabledForAndroid=true, "
            "m_isPushNotificationsEnabledForIOS=true, m_isUseCustomPushOptionsForAndroid=false, "
            "m_isUseCustomPushOptionsForIOS=false, "
            "m_customPushOptionsForAndroid=CustomPushOptionsForAndroid[Null], "
            "m_customPushOptionsForIOS=CustomPushOptionsForIOS[]]");
  EXPECT_EQ(UserSelfRegistrationOptions::defaultOptions().toString(),
            "UserSelfRegistrationOptions[m_isUserSelfRegistrationEnabled=false, "
            "m_isEmailVerificationRequired=false]");
  EXPECT_EQ(WebClientOptions::defaultOptions().toString(),
            "WebClientOptions[m_isWebApiEnabled=true, m_isWebClientEnabled=true]");
}

TEST(ServerPropertyPayloadsTest, StoredFormsAreTheExactItems) {
  // Eight items; the port is a UInt16 (tag 05) 587.
  const QByteArray smtpDefaults = SmtpServerOptions::defaultOptions().toByteArray();
  EXPECT_EQ(smtpDefaults.toHex(),
            "1a00000000" "054b02" "1a00000000" "1a00000000" "1a00000000" "1a00000000" "0100"
            "0100");
  ArgList args;
  ASSERT_TRUE(ArgList::fromByteArray(smtpDefaults, &args));
  EXPECT_EQ(args.count(), 8);
  quint16 port = 0;
  EXPECT_TRUE(args.getUInt16(1, &port));
  EXPECT_EQ(port, 587);

  EXPECT_EQ(WebClientOptions(true, false).toByteArray().toHex(), "01010100");
  EXPECT_EQ(SelfSignedSslCertificateOptions("c", "kk").toByteArray().toHex(),
            "180100000063" "18020000006b6b");
  EXPECT_EQ(ServerPushNotificationOptions::defaultOptions().toByteArray().toHex(),
            "0101" "0101" "0100" "0100" "1800000000" "1800000000");
  // Host and port are two items; the mapping is the last item, nested.
  const QByteArray directory =
      DirectoryServerOptions(true, HostPort(QStringLiteral("h"), 636), true, QString(),
                             QString(), QString(), QString(), true, 1, DirectoryFieldMapping())
          .toByteArray();
  const QByteArray mapping = DirectoryFieldMapping().toByteArray();
  EXPECT_EQ(directory, hex("0101 1a0100000068 057c02 0101 1a00000000 1a00000000 1a00000000"
                           "1a00000000 0101 080100000000000000") +
                           byteArrayArgItem(mapping));
}

TEST(ServerPropertyPayloadsTest, NullValuesAreWrittenAsThePartSays) {
  EXPECT_EQ(DirectoryServerOptions().toByteArray(), QByteArray());
  EXPECT_EQ(SelfSignedSslCertificateOptions().toByteArray(), QByteArray());
  EXPECT_EQ(WebClientOptions().toByteArray(), QByteArray());
  // These three write the items of their null fields.
  EXPECT_EQ(UserSelfRegistrationOptions().toByteArray().toHex(), "01000100");
  EXPECT_EQ(SmtpServerOptions().toByteArray().toHex(),
            "1a00000000" "050000" "1a00000000" "1a00000000" "1a00000000" "1a00000000" "0100"
            "0100");
  EXPECT_EQ(ServerPushNotificationOptions().toByteArray().toHex(),
            "0100" "0100" "0100" "0100" "1800000000" "1800000000");

  EXPECT_EQ(SmtpServerOptions().toString(), "SmtpServerOptions[Null]");
  EXPECT_EQ(DirectoryServerOptions().toString(), "DirectoryServerOptions[Null]");
  EXPECT_EQ(DirectoryServerOptions().fieldMapping(), DirectoryFieldMapping());
  EXPECT_TRUE(DirectoryServerOptions().hostPort().isNull());
  EXPECT_EQ(SelfSignedSslCertificateOptions().toString(), "SelfSignedSslCertificateOptions[Null]");
}

// Each reader's outcome for one input: whether it gave the null value and what it logged.
struct ReadOutcome {
  bool isNull;
  QStringList criticalLines;
};

template <typename T>
std::function<ReadOutcome(const QByteArray &)> reader() {
  return [](const QByteArray &bytes) {
    LogCapture capture;
    const bool isNull = T::fromByteArray(bytes).isNull();
    return ReadOutcome{isNull, capture.texts(QtCriticalMsg)};
  };
}

TEST(ServerPropertyPayloadsTest, UnreadableInputGivesTheNullValue) {
  const QString notArgList = QStringLiteral("Cannot create ArgList from QByteArray");
  struct Case {
    const char *name;
    std::function<ReadOutcome(const QByteArray &)> read;
    QByteArray bytes;
    QStringList criticalLines;
  } cases[] = {
      {"directory, empty", reader<DirectoryServerOptions>(), {}, {}},
      {"certificate, empty", reader<SelfSignedSslCertificateOptions>(), {}, {}},
      {"web client, empty", reader<WebClientOptions>(), {}, {}},
      {"smtp, empty", reader<SmtpServerOptions>(), {}, {"Cannot read QString by index 0"}},
      {"self-registration, empty", reader<UserSelfRegistrationOptions>(), {},
       {"Cannot read bool by index 0"}},
      {"push, empty", reader<ServerPushNotificationOptions>(), {},
       {"Cannot read bool by index 0"}},
      {"directory, no ArgList", reader<DirectoryServerOptions>(), hex("ff"), {notArgList}},
      {"certificate, no ArgList", reader<SelfSignedSslCertificateOptions>(), hex("ff"),
       {notArgList}},
      {"web client, no ArgList", reader<WebClientOptions>(), hex("ff"), {notArgList}},
      {"smtp, no ArgList", reader<SmtpServerOptions>(), hex("ff"), {notArgList}},
      {"self-registration, no ArgList", reader<UserSelfRegistrationOptions>(), hex("ff"),
       {notArgList}},
      {"push, no ArgList", reader<ServerPushNotificationOptions>(), hex("ff"), {notArgList}},
      {"smtp, port as Int32", reader<SmtpServerOptions>(),
       hex("1a00000000 064b020000 1a00000000 1a00000000 1a00000000 1a00000000 0100 0100"),
       {"Cannot read quint16 by index 1"}},
      {"smtp, last item missing", reader<SmtpServerOptions>(),
       SmtpServerOptions::defaultOptions().toByteArray().chopped(2),
       {"Cannot read bool by index 7"}},
      {"web client, one item", reader<WebClientOptions>(), hex("0101"),
       {"Cannot read bool by index 1"}},
      {"certificate, String instead of ByteArray", reader<SelfSignedSslCertificateOptions>(),
       hex("1a00000000 1800000000"), {"Cannot read QByteArray by index 0"}},
      {"directory, interval as Int32", reader<DirectoryServerOptions>(),
       hex("0101 1a00000000 057c02 0101 1a00000000 1a00000000 1a00000000 1a00000000 0101"
           "0601000000 1800000000"),
       {"Cannot read qint64 by index 9"}},
      {"directory, mapping missing", reader<DirectoryServerOptions>(),
       DirectoryServerOptions::defaultOptions().toByteArray().left(
           DirectoryServerOptions::defaultOptions().toByteArray().size() -
           5 - DirectoryFieldMapping::defaultMapping().toByteArray().size()),
       {"Cannot read QByteArray by index 10"}},
      {"push, six items with a String sixth", reader<ServerPushNotificationOptions>(),
       hex("0101 0101 0100 0100 1800000000 1a00000000"), {"Cannot read QByteArray by index 5"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const ReadOutcome outcome = c.read(c.bytes);
    EXPECT_TRUE(outcome.isNull);
    EXPECT_EQ(outcome.criticalLines, c.criticalLines);
  }
}

TEST(ServerPropertyPayloadsTest, LenientReadsKeepWhatCanBeRead) {
  {
    SCOPED_TRACE("items behind the last expected one are ignored");
    LogCapture capture;
    const WebClientOptions read = WebClientOptions::fromByteArray(hex("0100 0101 0601000000"));
    EXPECT_FALSE(read.isNull());
    EXPECT_FALSE(read.isWebApiEnabled());
    EXPECT_TRUE(read.isWebClientEnabled());
    EXPECT_EQ(UserSelfRegistrationOptions::fromByteArray(hex("0101 0100 0101")),
              UserSelfRegistrationOptions(true, false));
    EXPECT_TRUE(capture.isEmpty());
  }
  {
    SCOPED_TRACE("a damaged field mapping alone keeps the options");
    const QByteArray good =
        DirectoryServerOptions(true, HostPort(QStringLiteral("ldap"), 636), true,
                               QStringLiteral("cn=a"), QStringLiteral("pw"),
                               QStringLiteral("dc=b"), QStringLiteral("uid"), true, 5,
                               DirectoryFieldMapping::defaultMapping())
            .toByteArray();
    const qsizetype mappingSize = DirectoryFieldMapping::defaultMapping().toByteArray().size();
    // Replace the nested mapping by one byte that is no ArgList.
    const QByteArray damaged = good.left(good.size() - mappingSize - 4) + hex("01000000ff");
    LogCapture capture;
    const DirectoryServerOptions read = DirectoryServerOptions::fromByteArray(damaged);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.hostPort(), HostPort(QStringLiteral("ldap"), 636));
    EXPECT_EQ(read.adminPassword(), "pw");
    EXPECT_EQ(read.userSyncIntervalInMillis(), 5);
    EXPECT_EQ(read.fieldMapping(), DirectoryFieldMapping());
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"Cannot create ArgList from QByteArray"});
  }
  {
    SCOPED_TRACE("unreadable custom Android options alone keep the push options");
    LogCapture capture;
    const ServerPushNotificationOptions read = ServerPushNotificationOptions::fromByteArray(
        hex("0101 0100 0101 0100 18020000000101 1800000000"));
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(read.isUseCustomPushOptionsForAndroid());
    EXPECT_TRUE(read.customPushOptionsForAndroid().isNull());
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Cannot read QString by index 0"});
  }
}

TEST(ServerPropertyPayloadsTest, OlderSingleBoolPushFormSetsBothPlatforms) {
  struct Case {
    const char *name;
    QByteArray bytes;
    bool isNull;
    bool isEnabled;
    QStringList criticalLines;
  } cases[] = {
      {"true", hex("0101"), false, true, {}},
      {"false", hex("0100"), false, false, {}},
      {"one Int32", hex("0601000000"), true, false, {"Cannot read bool by index 0"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    const ServerPushNotificationOptions read =
        ServerPushNotificationOptions::fromByteArray(c.bytes);
    EXPECT_EQ(read.isNull(), c.isNull);
    EXPECT_EQ(read.isPushNotificationsEnabledForAndroid(), c.isEnabled);
    EXPECT_EQ(read.isPushNotificationsEnabledForIOS(), c.isEnabled);
    EXPECT_FALSE(read.isUseCustomPushOptionsForAndroid());
    EXPECT_FALSE(read.isUseCustomPushOptionsForIOS());
    EXPECT_TRUE(read.customPushOptionsForAndroid().isNull());
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }
}

TEST(ServerPropertyPayloadsTest, PrivateKeyIsReplacedAndTheRestKept) {
  const ServerPushNotificationOptions stored(true, false, true, false, kCustomAndroid,
                                             CustomPushOptionsForIOS());
  ServerPushNotificationOptions forClient = stored;
  ServerPushNotificationOptions::setCustomAndroidPrivateKey(QString(), &forClient);
  const CustomPushOptionsForAndroid &blanked = forClient.customPushOptionsForAndroid();
  EXPECT_FALSE(forClient.isNull());
  EXPECT_FALSE(blanked.isNull());
  EXPECT_EQ(blanked.privateKey(), QString());
  EXPECT_EQ(blanked.projectId(), kCustomAndroid.projectId());
  EXPECT_EQ(blanked.applicationId(), kCustomAndroid.applicationId());
  EXPECT_EQ(blanked.apiKey(), kCustomAndroid.apiKey());
  EXPECT_EQ(blanked.privateKeyId(), kCustomAndroid.privateKeyId());
  EXPECT_EQ(blanked.clientEmail(), kCustomAndroid.clientEmail());
  EXPECT_EQ(blanked.tokenUri(), kCustomAndroid.tokenUri());
  EXPECT_TRUE(forClient.isPushNotificationsEnabledForAndroid());
  EXPECT_TRUE(forClient.isUseCustomPushOptionsForAndroid());
  // The copy it was made from keeps its key.
  EXPECT_EQ(stored.customPushOptionsForAndroid().privateKey(), kCustomAndroid.privateKey());
  EXPECT_TRUE(forClient != stored);

  ServerPushNotificationOptions::setCustomAndroidPrivateKey(kCustomAndroid.privateKey(),
                                                            &forClient);
  EXPECT_TRUE(forClient == stored);

  ServerPushNotificationOptions fromNull;
  ServerPushNotificationOptions::setCustomAndroidPrivateKey(QStringLiteral("k"), &fromNull);
  EXPECT_FALSE(fromNull.isNull());
  EXPECT_FALSE(fromNull.customPushOptionsForAndroid().isNull());
  EXPECT_EQ(fromNull.customPushOptionsForAndroid().privateKey(), "k");
  EXPECT_TRUE(ServerPushNotificationOptions().isNull());
}

TEST(ServerPropertyPayloadsTest, FirebaseOptionsComeFromTheCustomAndroidOptionsWhenUsed) {
  const ServerPushNotificationOptions notUsed(true, true, false, false, kCustomAndroid,
                                              CustomPushOptionsForIOS());
  EXPECT_EQ(notUsed.firebaseOptions(), FirebaseOptions());
  const ServerPushNotificationOptions used(true, true, true, false, kCustomAndroid,
                                           CustomPushOptionsForIOS());
  EXPECT_EQ(used.firebaseOptions(),
            FirebaseOptions(QStringLiteral("project-1"), QStringLiteral("1:123:android:abc"),
                            QStringLiteral("AIzaKey")));

  const struct {
    bool android;
    bool ios;
  } switches[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto &s : switches) {
    const ServerPushNotificationOptions options(s.android, s.ios, false, false,
                                                CustomPushOptionsForAndroid(),
                                                CustomPushOptionsForIOS());
    EXPECT_EQ(options.isPushNotificationsEnabledForAnyPlatform(), s.android || s.ios);
  }
}

TEST(ServerPropertyPayloadsTest, PushOptionsCompareSwitchesAndAndroidOptions) {
  const ServerPushNotificationOptions base(true, true, false, false, kCustomAndroid,
                                           CustomPushOptionsForIOS());
  EXPECT_FALSE(base != ServerPushNotificationOptions(true, true, false, false, kCustomAndroid,
                                                     CustomPushOptionsForIOS()));
  const ServerPushNotificationOptions others[] = {
      ServerPushNotificationOptions(false, true, false, false, kCustomAndroid, {}),
      ServerPushNotificationOptions(true, false, false, false, kCustomAndroid, {}),
      ServerPushNotificationOptions(true, true, true, false, kCustomAndroid, {}),
      ServerPushNotificationOptions(true, true, false, true, kCustomAndroid, {}),
      ServerPushNotificationOptions(true, true, false, false, CustomPushOptionsForAndroid(), {}),
      ServerPushNotificationOptions(),
  };
  for (const ServerPushNotificationOptions &other : others) {
    SCOPED_TRACE(other.toString().toStdString());
    EXPECT_TRUE(base != other);
  }
}

TEST(ServerPropertyPayloadsTest, SmtpIsValidRunsTheFiveValidators) {
  const QString host = QStringLiteral("smtp.example.org");
  const QString user = QStringLiteral("mailer");
  const QString sender = QStringLiteral("noreply@example.org");
  struct Case {
    const char *name;
    SmtpServerOptions options;
    bool isValid;
  } cases[] = {
      {"all valid", validSmtp(host, 587, user, QStringLiteral("x"), sender), true},
      {"any display name", validSmtp(host, 587, user, QStringLiteral("x"), sender, QString()),
       true},
      {"128-character password", validSmtp(host, 587, user, QString(128, u'p'), sender), true},
      {"non-ASCII password, not strict",
       validSmtp(host, 587, user, QStringLiteral("pä ss"), sender), true},
      {"port 65535", validSmtp(host, 65535, user, QStringLiteral("x"), sender), true},
      {"empty host", validSmtp(QString(), 587, user, QStringLiteral("x"), sender), false},
      {"host with a blank", validSmtp(QStringLiteral("smtp example"), 587, user,
                                      QStringLiteral("x"), sender),
       false},
      {"port 0", validSmtp(host, 0, user, QStringLiteral("x"), sender), false},
      {"empty user name", validSmtp(host, 587, QString(), QStringLiteral("x"), sender), false},
      {"user name with a blank", validSmtp(host, 587, QStringLiteral("mail er"),
                                           QStringLiteral("x"), sender),
       false},
      {"empty password", validSmtp(host, 587, user, QString(), sender), false},
      {"129-character password", validSmtp(host, 587, user, QString(129, u'p'), sender), false},
      {"empty sender", validSmtp(host, 587, user, QStringLiteral("x"), QString()), false},
      {"sender without @", validSmtp(host, 587, user, QStringLiteral("x"),
                                     QStringLiteral("noreply.example.org")),
       false},
      {"null options", SmtpServerOptions(), false},
      {"defaults", SmtpServerOptions::defaultOptions(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_EQ(c.options.isValid(), c.isValid);
    EXPECT_TRUE(capture.isEmpty());
  }
}

TEST(ServerPropertyPayloadsTest, TextFormsShowPasswordsOnlyAsLengths) {
  const SmtpServerOptions smtp = validSmtp(QStringLiteral("smtp.example.org"), 587,
                                           QStringLiteral("mailer"), QStringLiteral("p@z"),
                                           QStringLiteral("noreply@example.org"));
  EXPECT_EQ(smtp.toString(),
            "SmtpServerOptions[m_smtpServerHost=smtp.example.org, m_smtpServerPort=587, "
            "m_userName=mailer, m_password.size()=3, m_senderEmail=noreply@example.org, "
            "m_senderDisplayName=Morvek, m_useSmtpsProtocol=true, "
            "m_isUnencryptedSmtpConnectionAllowed=false]");

  const DirectoryServerOptions directory(
      true, HostPort(QStringLiteral("ldap"), 636), true, QStringLiteral("cn=admin"),
      QStringLiteral("p@z"), QStringLiteral("dc=x"), QStringLiteral("uid"), false, 42,
      DirectoryFieldMapping());
  EXPECT_EQ(directory.toString(),
            "DirectoryServerOptions[m_isDirectoryServerEnabled=true, "
            "m_hostPort=HostPort[m_host=ldap, m_port=636], m_isSslEnabled=true, "
            "m_adminDn=cn=admin, m_adminPassword.size()=3, m_baseDnForUserAuth=dc=x, "
            "m_attrNameForUserAuth=uid, m_isUserSyncEnabled=false, "
            "m_userSyncIntervalInMillis=42, m_fieldMapping=" +
                DirectoryFieldMapping().toString() + "]");

  EXPECT_EQ(SelfSignedSslCertificateOptions("cert", "secret-key").toString(),
            "SelfSignedSslCertificateOptions[m_caCertificateInPem.size()=4, "
            "m_privateKeyInPem.size()=10]");
}

}  // namespace
