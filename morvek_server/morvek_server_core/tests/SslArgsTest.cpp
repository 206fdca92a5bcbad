/*
 * Checks the SslArgs value type: when it is null, what it returns, how it compares and how it
 * prints.
 */
#include <gmock/gmock.h>

#include "SslArgs.h"

namespace {

TEST(SslArgsTest, NullByDefaultAndThePasswordPrintsOnlyAsItsLength) {
  EXPECT_TRUE(SslArgs().isNull());
  EXPECT_EQ(SslArgs().toString(), QStringLiteral("SslArgs[Null]"));
  const SslArgs args(QStringLiteral("/c.pem"), QStringLiteral("/k.pem"), QStringLiteral("secret"));
  EXPECT_FALSE(args.isNull());
  EXPECT_EQ(args.sslCertificatePath(), QStringLiteral("/c.pem"));
  EXPECT_EQ(args.sslPrivateKeyPath(), QStringLiteral("/k.pem"));
  EXPECT_EQ(args.sslPrivateKeyPassword(), QStringLiteral("secret"));
  // Only the length of the password is printed, 6 for "secret", so a logged SslArgs does not give
  // it away.
  EXPECT_EQ(args.toString(), QStringLiteral("SslArgs[m_sslCertificatePath=/c.pem, "
                                            "m_sslPrivateKeyPath=/k.pem, "
                                            "m_sslPrivateKeyPassword.size()=6]"));
  EXPECT_EQ(args, SslArgs(QStringLiteral("/c.pem"), QStringLiteral("/k.pem"),
                          QStringLiteral("secret")));
  // The password takes part in the comparison: equal paths with another password make a different
  // value.
  EXPECT_NE(args, SslArgs(QStringLiteral("/c.pem"), QStringLiteral("/k.pem"), QString()));
  // Named files with empty paths are still not the null value.
  EXPECT_NE(SslArgs(QString(), QString(), QString()), SslArgs());
}

}  // namespace
