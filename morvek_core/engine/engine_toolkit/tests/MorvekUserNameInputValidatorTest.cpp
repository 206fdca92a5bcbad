/*
 * Checks the user name validator against fakes instead of a database. MorvekUserNameInputValidator
 * gets a FakeEngine whose user engine serves the stored names and counts the reads, so a test can
 * tell whether the taken check ran at all. The tests fix the order of the checks: the character
 * rules first, then the taken names, and a name that passes both comes back in lower case.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include "Engine.h"
#include "LocalizedText.h"
#include "LogCapture.h"
#include "MorvekUserNameInputValidator.h"
#include "UserEngine.h"

namespace {

// Answers allUsers from a fixed set of stored names and counts the calls.
class FakeUserEngine : public UserEngine {
 public:
  using UserEngine::UserEngine;

  // A call means the validator reached the taken check; m_lookUps lets tests require one call or
  // none.
  UserSet allUsers() override {
    ++m_lookUps;
    return UserSet(m_users.values());
  }

  // The key is the name as given, so the same spelling replaces the earlier user while another
  // casing is kept beside it.
  void store(qint64 userId, const QString &userName) {
    m_users.insert(userName, User(userId, userName, QString(), UserStatus::Active, false,
                                  UserProperties(), 0, 0));
  }

  // Never reached by the validator.
  qint64 nextUserId() override { return 0; }
  void createUser(const User &) override {}
  void updateUser(const User &) override {}
  void deleteUserByUserId(qint64) override {}
  User userByUserName(const QString &) override { return User(); }
  User userByUserId(qint64) override { return User(); }
  User userByEmailAddress(const QString &) override { return User(); }
  UserSet usersByUserIds(const QList<qint64> &) override { return UserSet(); }
  UserSet usersByRoomId(qint64) override { return UserSet(); }
  FlatSet<qint64> userIdsByRoomId(qint64) override { return FlatSet<qint64>(); }
  FlatSet<qint64> usersToNotifyAboutUser(qint64) override { return FlatSet<qint64>(); }

  int m_lookUps = 0;

 private:
  QHash<QString, User> m_users;
};

// Only the user engine is reached by the validator.
class FakeEngine : public Engine {
 public:
  UserEngine *userEngine() override { return m_userEngine; }
  UserPictureEngine *userPictureEngine() override { return nullptr; }
  RoomEngine *roomEngine() override { return nullptr; }
  RoomPictureEngine *roomPictureEngine() override { return nullptr; }
  UserToRoomRelationEngine *userToRoomRelationEngine() override { return nullptr; }
  TextMessageEngine *textMessageEngine() override { return nullptr; }
  AttachmentEngine *attachmentEngine() override { return nullptr; }
  AttachmentUploadTaskEngine *attachmentUploadTaskEngine() override { return nullptr; }
  AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() override { return nullptr; }
  LocalDataItemEngine *localDataItemEngine() override { return nullptr; }
  const QString &databaseFilePathName() const override { return m_databaseFilePathName; }
  ServerPropertyEngine *serverPropertyEngine() override { return nullptr; }
  UserSessionSnapshotEngine *userSessionSnapshotEngine() override { return nullptr; }
  void clearStorageCache() override {}

  QString m_databaseFilePathName;

  // A QObject child of this engine, deleted with it. The concrete type gives tests store() and
  // m_lookUps, which UserEngine lacks.
  FakeUserEngine *m_userEngine = new FakeUserEngine(this);
};

class MorvekUserNameInputValidatorTest : public testing::Test {
 protected:
  void SetUp() override {
    m_engine.m_userEngine->store(1, "alice");
    m_engine.m_userEngine->store(2, "Bob");
  }
  // The language is shared by the whole process, so a test that switches it would otherwise change
  // the messages seen by later ones.
  void TearDown() override { LocalizedText::setCurrentLanguage(TextLanguage::English); }

  FakeEngine m_engine;
};

TEST_F(MorvekUserNameInputValidatorTest, RefusesTakenNamesInAnyCaseQuotingTheTextAsPassed) {
  // "Bob" is stored as typed, before names were normalised.
  for (const char *input : {"alice", "Alice", "ALICE", "Bob", "bob", "BOB"}) {
    SCOPED_TRACE(input);
    test_support::LogCapture capture;
    const InputValidationResult result = MorvekUserNameInputValidator(&m_engine).validate(input);
    EXPECT_FALSE(result.isValid());
    // A taken name is returned as typed: "BOB" stays "BOB", though it collides with "Bob".
    EXPECT_EQ(result.text(), input);
    EXPECT_EQ(result.message(), QStringLiteral("The \"%1\" username is already taken").arg(input));
    EXPECT_EQ(result.color(), "#ff0000");
    EXPECT_TRUE(capture.isEmpty());
  }
}

TEST_F(MorvekUserNameInputValidatorTest, FreeNamesPassNormalised) {
  const InputValidationResult result = MorvekUserNameInputValidator(&m_engine).validate("Carol");
  EXPECT_TRUE(result.isValid());
  EXPECT_EQ(result.text(), "carol");
  EXPECT_TRUE(result.message().isEmpty());
  // One read of the stored names has to be enough for a validation.
  EXPECT_EQ(m_engine.m_userEngine->m_lookUps, 1);
}

TEST_F(MorvekUserNameInputValidatorTest, RuleFailuresComeFirstAndLocalized) {
  LocalizedText::setCurrentLanguage(TextLanguage::German);
  const InputValidationResult result =
      MorvekUserNameInputValidator(&m_engine).validate("al ice");
  EXPECT_FALSE(result.isValid());
  // "al ice" loses its space and becomes "alice", a taken name. The rule failure is still what is
  // reported, and no look-up happens.
  EXPECT_EQ(result.text(), "alice");
  EXPECT_EQ(result.message(), "Verwenden Sie nur druckbare ASCII-Zeichen");
  EXPECT_EQ(m_engine.m_userEngine->m_lookUps, 0);

  // The taken message has no translations.
  EXPECT_EQ(MorvekUserNameInputValidator(&m_engine).validate("alice").message(),
            "The \"alice\" username is already taken");
  // Compared with the base class instead of a literal, so the expectation does not depend on the
  // language that is current.
  EXPECT_EQ(MorvekUserNameInputValidator(&m_engine).description(),
            UserNameInputValidator().description());
}

}  // namespace
