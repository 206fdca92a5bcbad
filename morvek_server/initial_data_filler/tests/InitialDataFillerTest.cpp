/*
 * Checks what the first start of a server writes into its database, and that a database with users
 * in it is not filled again. The tests run the filler against the fixture's engine and then read
 * the results back through the user, picture, room, relation and message engines.
 * FirstStartDataTest runs the whole check once for each value of the cloud mode flag; the other
 * tests cover a preset password and the conditions under which filling is skipped.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "InitialDataFiller.h"
#include "MorvekServerFixture.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"

namespace {

using morvek_server_core_test::MorvekServerFixture;

// An arbitrary fixed time in UTC milliseconds that the expected timestamps are compared with.
constexpr qint64 kNow = 1'700'000'000'000;

// Adds short lookups to the server fixture, so that tests can name accounts by user name and rooms
// by their latest message.
class InitialDataFillerTest : public MorvekServerFixture {
 protected:
  User user(const char *userName) const {
    return engine()->userEngine()->userByUserName(QLatin1String(userName));
  }
  TextMessage lastMessage(qint64 roomId) const {
    return engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
  }
};

// The parameter is the cloud mode flag.
class FirstStartDataTest : public InitialDataFillerTest,
                           public testing::WithParamInterface<bool> {};

TEST_P(FirstStartDataTest, MakesTheAccountsRoomsAndGreetings) {
  {
    const bool isCloudMode = GetParam();
    // Has to be in place before fill() runs, so that the creation times can be compared exactly
    // with kNow.
    FixedUtcClock clock(kNow);
    InitialDataFiller(engine(), isCloudMode).fill();

    // An assertion that stops the test, since the checks below look up all three accounts by name.
    ASSERT_EQ(engine()->userEngine()->allUsers().size(), 3);
    const User admin = user("admin");
    const User bob = user("bob");
    const User alice = user("alice");
    EXPECT_TRUE(admin.isAdmin());
    EXPECT_FALSE(bob.isAdmin());
    EXPECT_FALSE(alice.isAdmin());
    EXPECT_EQ(admin.properties().m_nickname, QStringLiteral("Admin"));
    EXPECT_EQ(bob.properties().m_nickname, QStringLiteral("Bob (Test User)"));
    EXPECT_EQ(alice.properties().m_nickname, QStringLiteral("Alice (Test User)"));
    // Cloud mode changes the expected times of the administrator alone; Bob is expected to carry
    // the clock's time in both modes.
    EXPECT_EQ(admin.createdUtcMillis(), isCloudMode ? 0 : kNow);
    EXPECT_EQ(admin.lastModifiedUtcMillis(), isCloudMode ? 0 : kNow);
    EXPECT_EQ(bob.createdUtcMillis(), kNow);
    for (const User &account : {admin, bob, alice}) {
      EXPECT_EQ(account.status(), UserStatus::Active);
      // No built-in password: none of the accounts opens before one is set.
      for (const char *guess : {"", "admin", "bob", "alice", "password"}) {
        // The guesses include the empty string and each account's own name, and each guess is
        // tried on all three accounts.
        EXPECT_FALSE(User::verifyPassword(QLatin1String(guess), account.passwordHash()));
      }
      // A 400 x 400 PNG, 8-bit RGB without alpha (its IHDR chunk).
      const QByteArray picture =
          engine()->userPictureEngine()->userPictureByUserId(account.userId()).imageData();
      // The reads below go up to offset 25, so a shorter or missing picture must stop the test
      // here.
      ASSERT_GT(picture.size(), 26);
      EXPECT_TRUE(picture.startsWith("\x89PNG\r\n\x1a\n"));
      // A PNG starts with 8 signature bytes, then 4 bytes of chunk length and 4 of chunk type,
      // which puts the IHDR width at offset 16 and the height at 20. Both are stored big-endian,
      // hence the conversion.
      EXPECT_EQ(qFromBigEndian<quint32>(picture.constData() + 16), 400u);
      EXPECT_EQ(qFromBigEndian<quint32>(picture.constData() + 20), 400u);
      // Bit depth and colour type follow the two sizes, at offsets 24 and 25; colour type 2 is RGB
      // without alpha.
      EXPECT_EQ(picture.at(24), 8);
      EXPECT_EQ(picture.at(25), 2);
    }

    RoomEngine *rooms = engine()->roomEngine();
    // The administrator shares a private room with each test user. Both must exist before their
    // ids are used to fetch messages below.
    const Room bobRoom = rooms->findPrivateRoomByUserIds(admin.userId(), bob.userId());
    const Room aliceRoom = rooms->findPrivateRoomByUserIds(admin.userId(), alice.userId());
    ASSERT_FALSE(bobRoom.isNull());
    ASSERT_FALSE(aliceRoom.isNull());
    // Looked up through Bob's membership, so this also shows that he belongs to the public room.
    const RoomSet publicRooms = rooms->roomsByUserIdAndRoomType(bob.userId(), RoomType::Public);
    ASSERT_EQ(publicRooms.size(), 1);
    const Room welcome = publicRooms.at(0);
    EXPECT_EQ(welcome.roomName(), QStringLiteral("Welcome!"));
    const UserToRoomRelationSet members =
        engine()->userToRoomRelationEngine()->userToRoomRelationsByRoomId(welcome.roomId());
    // Three members match the three accounts, and the room is expected to be pinned for every one
    // of them.
    ASSERT_EQ(members.size(), 3);
    for (const UserToRoomRelation &member : members) {
      EXPECT_TRUE(member.properties().isPinned());
    }

    // The test user, not the administrator, has to be the author of the latest message in the
    // private room.
    const TextMessage toAdminFromBob = lastMessage(bobRoom.roomId());
    EXPECT_EQ(toAdminFromBob.userId(), bob.userId());
    EXPECT_EQ(toAdminFromBob.textMarkupType(), TextMarkupType::TextHtml);
    // Compared as a whole, so line breaks, tabs and markup count too; any change to the greeting
    // has to be repeated here.
    EXPECT_EQ(
        toAdminFromBob.text(),
        QStringLiteral("\n<p>Hello, I'm a test user. You can log into my account to test chat "
                       "functions</p>\n<ul>\n\t<li>Login: <em>bob</em></li>\n\t<li>Watch our "
                       "<a href=\"https://morvek.example/getting-started\">getting started</a> "
                       "tutorials\n to learn how to use Morvek test users.</li>\n</ul>\n"));
    EXPECT_EQ(lastMessage(aliceRoom.roomId()).userId(), alice.userId());
    // For Alice it is enough that the text names her own login, which shows that the name is
    // filled in per user.
    EXPECT_TRUE(lastMessage(aliceRoom.roomId()).text().contains(QStringLiteral("<em>alice</em>")));
    const TextMessage greeting = lastMessage(welcome.roomId());
    EXPECT_EQ(greeting.userId(), bob.userId());
    // A parent of 0 marks a message that starts its own thread, so the greeting is no reply.
    EXPECT_EQ(greeting.parentTextMessageId(), 0);
    EXPECT_EQ(greeting.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(
        greeting.text(),
        QStringLiteral("\n<h2>Welcome to Morvek Messenger!") + QString::fromUtf8("\U0001F44B") +
            QStringLiteral(
                "</h2>\n<p>You've successfully set up a new Morvek server and can now begin "
                "creating your\n collaboration space. Here's what you can do next:</p>\n<ul>\n"
                "\t<li>Watch our getting started <a "
                "href=\"https://morvek.example/getting-started\">video guide</a>\nto get "
                "acquainted with Morvek setup and usage</li>\n"
                "\t<li>Use the test users Alice and Bob to practice and explore the "
                "platform</li>\n"
                "\t<li>Start setting up the collaboration environment for your team members "
                "when you're ready</li>\n"
                "\t<li>Contact our live 24/7 support via live chat button at <a "
                "href=\"https://support.morvek.example/\">support.morvek.example</a> if you "
                "have issues</li>\n"
                "\t<li>Let us know what we can do to make Morvek better via <a "
                "href=\"https://morvek.example/feedback\">feedback</a> form</li>\n</ul>\n"));
  }
}

// In the hidden cloud mode only the administrator's times are 0.
INSTANTIATE_TEST_SUITE_P(PlainAndCloudMode, FirstStartDataTest, testing::Bool());

// Sets a password for Bob alone, then tries it on both test users: it must open his account and
// must not open Alice's.
TEST_F(InitialDataFillerTest, AGivenInitialPasswordOpensItsAccountOnly) {
  InitialDataSettings settings;
  settings.m_bobPassword = QStringLiteral("bob's own");
  InitialDataFiller(engine(), false, settings).fill();
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("bob's own"), user("bob").passwordHash()));
  EXPECT_FALSE(User::verifyPassword(QStringLiteral("bob's own"), user("alice").passwordHash()));
}

TEST_F(InitialDataFillerTest, ADatabaseHoldingAnyUserIsLeftAlone) {
  // A suspended user is still a user, and a test-data configuration is not even looked at.
  addUser(5, false, UserStatus::Suspended);
  // TestDataFillerContext ends the process when its file does not exist, so reaching the checks
  // below shows that this path was not opened.
  fillInitialOrTestData(QStringLiteral("/nonexistent/fill.json"), false, server());
  // The same must hold without a test-data configuration, where the plain initial data would
  // otherwise be written.
  fillInitialOrTestData(QString(), false, server());
  EXPECT_EQ(engine()->userEngine()->allUsers().size(), 1);
  // No rooms shows that the fill was skipped as a whole, not just its accounts.
  EXPECT_TRUE(engine()->roomEngine()->allRooms().isEmpty());
}

TEST_F(InitialDataFillerTest, AnEmptyDatabaseIsFilledOnce) {
  fillInitialOrTestData(QString(), false, server());
  // The users made by the first call are what makes this one do nothing.
  fillInitialOrTestData(QString(), false, server());
  EXPECT_EQ(engine()->userEngine()->allUsers().size(), 3);
  // The two private rooms with the administrator and the public welcome room; a second fill would
  // raise the counts.
  EXPECT_EQ(engine()->roomEngine()->allRooms().size(), 3);
}

}  // namespace
