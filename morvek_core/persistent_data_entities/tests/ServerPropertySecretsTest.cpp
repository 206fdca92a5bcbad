#include <gmock/gmock.h>

#include <functional>

#include "RandomUtil.h"
#include "ServerProperty.h"

namespace {

// Every value that holds a secret, built around a fresh random one; its text form must show
// at most the secret's length.
struct SecretCase {
  const char *name;
  std::function<QString(const QByteArray &secret)> textWith;
};

CustomPushOptionsForAndroid androidWithKey(const QString &key) {
  return CustomPushOptionsForAndroid(QStringLiteral("p"), QStringLiteral("a"),
                                     QStringLiteral("k"), QStringLiteral("id"), key,
                                     QStringLiteral("e@x.org"), QStringLiteral("u"));
}

SmtpServerOptions smtpWithPassword(const QString &password) {
  return SmtpServerOptions(QStringLiteral("h"), 25, QStringLiteral("u"), password,
                           QStringLiteral("s@x.org"), QString(), false, false);
}

DirectoryServerOptions directoryWithPassword(const QString &password) {
  return DirectoryServerOptions(true, HostPort(QStringLiteral("h"), 636), true,
                                QStringLiteral("cn=a"), password, QString(), QString(), true, 1,
                                DirectoryFieldMapping::defaultMapping());
}

ServerPushNotificationOptions pushWithKey(const QString &key) {
  return ServerPushNotificationOptions(true, true, true, false, androidWithKey(key), {});
}

WebApiAccessTokens tokensWith(const QByteArray &token) {
  WebApiAccessTokens tokens;
  tokens.insert(WebApiAccessToken(1, -1, token));
  tokens.insert(WebApiAccessToken(2, -1, randomBytes(16)));
  return tokens;
}

QString text(const QByteArray &secret) { return QString::fromLatin1(secret.toHex()); }

TEST(ServerPropertySecretsTest, NoTextFormShowsASecret) {
  const SecretCase cases[] = {
      {"SMTP password", [](const QByteArray &s) { return smtpWithPassword(text(s)).toString(); }},
      {"directory admin password",
       [](const QByteArray &s) { return directoryWithPassword(text(s)).toString(); }},
      {"Android private key",
       [](const QByteArray &s) { return androidWithKey(text(s)).toString(); }},
      {"push options' private key",
       [](const QByteArray &s) { return pushWithKey(text(s)).toString(); }},
      {"TLS private key",
       [](const QByteArray &s) {
         return SelfSignedSslCertificateOptions("cert", "-----BEGIN PRIVATE KEY-----\n" +
                                                            s.toHex() + "\n")
             .toString();
       }},
      {"TLS private key, raw bytes",
       [](const QByteArray &s) { return SelfSignedSslCertificateOptions("c", s).toString(); }},
      {"one token", [](const QByteArray &s) { return WebApiAccessToken(1, -1, s).toString(); }},
      {"token set", [](const QByteArray &s) { return tokensWith(s).toString(); }},
      {"SMTP property",
       [](const QByteArray &s) {
         return ServerProperty::fromSmtpServerOptions(smtpWithPassword(text(s))).toString();
       }},
      {"directory property",
       [](const QByteArray &s) {
         return ServerProperty::fromDirectoryServerOptions(directoryWithPassword(text(s)))
             .toString();
       }},
      {"push property",
       [](const QByteArray &s) {
         return ServerProperty::fromServerPushNotificationOptions(pushWithKey(text(s)))
             .toString();
       }},
      {"certificate property",
       [](const QByteArray &s) {
         return ServerProperty::fromSelfSignedSslCertificateOptions(
                    SelfSignedSslCertificateOptions("c", s.toHex()))
             .toString();
       }},
      {"token property",
       [](const QByteArray &s) {
         return ServerProperty::fromWebApiAccessTokens(tokensWith(s)).toString();
       }},
  };
  for (const SecretCase &c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 3; ++round) {
      const QByteArray secret = randomBytes(16);
      const QString shown = c.textWith(secret);
      ASSERT_FALSE(shown.isEmpty());
      EXPECT_FALSE(shown.contains(text(secret), Qt::CaseInsensitive)) << shown.toStdString();
      // Neither any 8-character stretch of the hex form nor the raw bytes.
      for (qsizetype i = 0; i + 8 <= 32; i += 4) {
        EXPECT_FALSE(shown.contains(text(secret).mid(i, 8), Qt::CaseInsensitive));
      }
      EXPECT_FALSE(shown.toLatin1().contains(secret));
    }
  }
}

}  // namespace
