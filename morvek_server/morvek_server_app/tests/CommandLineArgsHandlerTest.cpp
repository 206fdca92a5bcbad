/*
 * Drives account commands from a parsed command line to the stored user and the log line they
 * leave. The handler is asked at three stages: inputRefusal() judges the words alone,
 * userRefusal() looks into a database file by its path, and execute() acts on an engine. The
 * fixture supplies a real engine over a file in a temporary directory and a fixed clock. Tests of
 * execute() read accounts back through that engine; the two refusal methods are checked by the
 * text they return.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "CommandLineArgsHandler.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "LogCapture.h"
#include "StorageImpl.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"

namespace {

constexpr qint64 kCreatedAt = 1700000000000;
constexpr qint64 kChangedAt = 1700000123456;

class CommandLineArgsHandlerTest : public testing::Test {
 protected:
  // ASSERT_TRUE needs a function that returns void, so this cannot sit in a constructor. When it
  // fails, GoogleTest skips the test body, which would otherwise use a null m_engine.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    auto *storage = new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("db.db")));
    m_engine = std::make_unique<engine_impl::EngineImpl>(
        storage_cache_impl::createStorageCache(storage, nullptr));
  }

  // Puts the program name and a --listen before the words under test, because parsing ends the
  // process on a line it refuses, and with it the whole test run.
  static CommandLineArgs args(const QStringList &extra) {
    return CommandLineArgs(QStringList{QStringLiteral("morvek_server_app"),
                                       QStringLiteral("--listen"),
                                       QStringLiteral("127.0.0.1:1")} +
                           extra);
  }

  // Name and password stay one list element each, so "b o b" or "with blank" reaches the handler
  // whole instead of being split at its blanks.
  static QStringList account(const char *command, const char *userName, const char *password) {
    return {QLatin1String(command), QStringLiteral("--username"), QLatin1String(userName),
            QStringLiteral("--password"), QLatin1String(password)};
  }

  User user(const char *userName) {
    return m_engine->userEngine()->userByUserName(QLatin1String(userName));
  }

  // Members are destroyed in reverse order: the engine goes first and the directory with its
  // database file last.
  QTemporaryDir m_dir;
  // Handed to nothing, yet the stored times follow it, so it has to exist before the engine
  // handles a command.
  FixedUtcClock m_clock{kCreatedAt};
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

TEST_F(CommandLineArgsHandlerTest, CreateAdminMakesAnActiveAdministrator) {
  test_support::LogCapture capture;
  CommandLineArgsHandler(args(account("--create-admin", "Alice", "s3cret!"))).execute(m_engine.get());

  const User alice = user("Alice");
  ASSERT_FALSE(alice.isNull());
  EXPECT_TRUE(alice.isAdmin());
  EXPECT_EQ(alice.status(), UserStatus::Active);
  EXPECT_EQ(alice.properties().m_nickname, QStringLiteral("Administrator Alice"));
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("s3cret!"), alice.passwordHash()));
  EXPECT_EQ(alice.createdUtcMillis(), kCreatedAt);
  EXPECT_EQ(alice.lastModifiedUtcMillis(), kCreatedAt);
  // The inner quotes belong to the text: Qt's debug stream writes a QString in quotes. Comparing
  // the whole list also demands that this is the one info line.
  EXPECT_EQ(capture.texts(QtInfoMsg),
            QStringList{QStringLiteral("\"Admin account created. Username: Alice\"")});
}

TEST_F(CommandLineArgsHandlerTest, ChangePasswordKeepsEverythingButHashAndModificationTime) {
  CommandLineArgsHandler(args(account("--create-admin", "alice", "first!"))).execute(m_engine.get());
  const User before = user("alice");
  // Without this step both times would be equal, and the checks could not tell a kept creation
  // time from a rewritten one.
  m_clock.set(kChangedAt);

  // Starts after the account is made, so that command's own info line stays out of the list
  // compared below.
  test_support::LogCapture capture;
  CommandLineArgsHandler(args(account("--change-password", "alice", "second!")))
      .execute(m_engine.get());

  const User after = user("alice");
  EXPECT_EQ(after.userId(), before.userId());
  EXPECT_EQ(after.userName(), before.userName());
  EXPECT_EQ(after.status(), before.status());
  EXPECT_EQ(after.isAdmin(), before.isAdmin());
  EXPECT_EQ(after.properties(), before.properties());
  EXPECT_EQ(after.createdUtcMillis(), kCreatedAt);
  EXPECT_EQ(after.lastModifiedUtcMillis(), kChangedAt);
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("second!"), after.passwordHash()));
  EXPECT_FALSE(User::verifyPassword(QStringLiteral("first!"), after.passwordHash()));
  EXPECT_EQ(capture.texts(QtInfoMsg),
            QStringList{QStringLiteral("\"Successfully updated password of user: alice\"")});
}

// Every refusal logs one warning, stores nothing, and leaves the existing user as it was.
TEST_F(CommandLineArgsHandlerTest, RefusedCommandsChangeNothing) {
  // Stored with a capital; a name that differs only in case is taken too.
  CommandLineArgsHandler(args(account("--create-admin", "Alice", "first!"))).execute(m_engine.get());
  const User alice = user("Alice");
  struct Case {
    QStringList command;
    QString warning;
  };
  // The cases share one engine and run in order, so something stored by one would show in the next
  // as well. Blanks are refused in both fields but with different texts. For "nobody" the password
  // is fine, so the command gets as far as the missing user.
  const std::vector<Case> cases = {
      {account("--create-admin", "alice", "other!"),
       QStringLiteral("\"Failed to create user with admin rights. The \\\"alice\\\" username is "
                      "already taken. To set a new password for that user, use "
                      "'--change-password' instead.\"")},
      {account("--create-admin", "Alice", "other!"),
       QStringLiteral("\"Failed to create user with admin rights. The \\\"Alice\\\" username is "
                      "already taken. To set a new password for that user, use "
                      "'--change-password' instead.\"")},
      {account("--create-admin", "bob", "with blank"),
       QStringLiteral("\"Failed to create user with admin rights. Use Latin letters, numbers, "
                      "and special characters\"")},
      {account("--create-admin", "b o b", "fine!"),
       QStringLiteral("\"Failed to create user with admin rights. Use ASCII printable characters "
                      "only\"")},
      {account("--change-password", "alice", "with blank"),
       QStringLiteral("\"Failed to update user password. Use Latin letters, numbers, and special "
                      "characters\"")},
      {account("--change-password", "nobody", "fine!"),
       QStringLiteral("\"User with username: nobody not found.\"")},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.command.join(u' ').toStdString());
    test_support::LogCapture capture;
    CommandLineArgsHandler(args(testCase.command)).execute(m_engine.get());
    EXPECT_EQ(capture.texts(QtWarningMsg), QStringList{testCase.warning});
    EXPECT_TRUE(capture.texts(QtInfoMsg).isEmpty());
    EXPECT_EQ(m_engine->userEngine()->allUsers().users(), QList<User>{alice});
  }
}

const QString kPasswordRule = QStringLiteral(
    "Password must be between 1 and 128 characters long and use only Latin letters, numbers, and "
    "special characters (printable ASCII without blanks).");

// Input that can never succeed is refused without an engine; the rest is left to execute().
TEST_F(CommandLineArgsHandlerTest, InputThatCanNeverSucceedIsRefusedBeforeTheStart) {
  struct Case {
    QStringList command;
    QString refusal;
  };
  // An empty refusal means the start may go on. Changing the password of "nobody" passes here, as
  // the words alone cannot tell who is stored. The 129 characters are one too many; their
  // QByteArray lives until the list is built, and account() has copied them into a QString by
  // then.
  const std::vector<Case> cases = {
      {{}, QString()},
      {account("--create-admin", "admin", "fine!"), QString()},
      {account("--change-password", "nobody", "fine!"), QString()},
      {account("--create-admin", "admin", "with blank"),
       "Failed to create user with admin rights. Use Latin letters, numbers, and special "
       "characters. " +
           kPasswordRule + " Nothing was changed; start again with such a password."},
      {account("--change-password", "admin", QByteArray(129, 'x').constData()),
       "Failed to update user password. Must be max 128 characters long. " + kPasswordRule +
           " Nothing was changed; start again with such a password."},
      {account("--create-admin", "b o b", "fine!"),
       QStringLiteral("Failed to create user with admin rights. Use ASCII printable characters "
                      "only. The username must be unique, 1 to 128 characters long, and contain "
                      "only printable ASCII characters. Nothing was changed; start again with "
                      "such a username.")},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.command.join(u' ').toStdString());
    test_support::LogCapture capture;
    EXPECT_EQ(CommandLineArgsHandler(args(testCase.command)).inputRefusal(), testCase.refusal);
    // The refusal goes back to the caller as text; unlike execute(), this method logs nothing
    // itself.
    EXPECT_TRUE(capture.isEmpty());
  }
}

TEST_F(CommandLineArgsHandlerTest, AChangedPasswordNeedsAStoredUser) {
  const QString missing = m_dir.filePath(QStringLiteral("missing.db"));
  const CommandLineArgsHandler nobody(args(account("--change-password", "nobody", "fine!")));
  const QString notFound = QStringLiteral(
      "User with username: nobody not found. Nothing was changed; '--change-password' sets the "
      "password of an existing user, '--create-admin' makes a new administrator.");
  EXPECT_EQ(nobody.userRefusal(missing), notFound);
  // Looking for a user must not create the database it looks in.
  EXPECT_FALSE(QFileInfo::exists(missing));

  const QString stored = m_dir.filePath(QStringLiteral("stored.db"));
  {
    // The block ends this engine before userRefusal() is given the same file, so the answer cannot
    // come from a live engine.
    auto *storage = new storage_impl::StorageImpl(stored);
    engine_impl::EngineImpl engine(storage_cache_impl::createStorageCache(storage, nullptr));
    CommandLineArgsHandler(args(account("--create-admin", "carol", "first!"))).execute(&engine);
  }
  // A database without the user gets the same words as no database at all.
  EXPECT_EQ(nobody.userRefusal(stored), notFound);
  EXPECT_EQ(CommandLineArgsHandler(args(account("--change-password", "carol", "fine!")))
                .userRefusal(stored),
            QString());
  // A new administrator needs no stored user, so even a missing file is no reason to refuse.
  EXPECT_EQ(CommandLineArgsHandler(args(account("--create-admin", "nobody", "fine!")))
                .userRefusal(missing),
            QString());
}

}  // namespace
