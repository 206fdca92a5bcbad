/*
 * Seeds a server that has no users yet. fillInitialOrTestData sets up attachment storage, stops if
 * any user exists, and then either runs fill() to its end or starts the timed test-data stages.
 * The steps of fill() follow what the data needs: users first, since rooms are made from user ids,
 * then rooms, since messages carry a room id, then the messages. The free functions ahead of it
 * load the pictures, choose password hashes and build the HTML texts that fill() hands to the
 * engines.
 */
#include "InitialDataFiller.h"

#include <QByteArray>

#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "FileUtil.h"
#include "MorvekServer.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "UtcClock.h"
#include "impl/InitialTestDataFiller.h"
#include "impl/TestDataFillerContext.h"

// Q_INIT_RESOURCE declares the registration function where it stands: no namespace around it.
static void registerInitialDataResources() { Q_INIT_RESOURCE(initial_data_filler); }

namespace {

struct InitialPictures {
  QByteArray m_admin;
  QByteArray m_bob;
  QByteArray m_alice;
};

// The leading ":/" makes this a path into the Qt resources compiled into the program, so
// registerInitialDataResources() must have run before the first call.
QByteArray readPicture(const char *name) {
  QByteArray bytes;
  FileUtil::readAll(QStringLiteral(":/initial_data_filler/") + QLatin1String(name), &bytes);
  return bytes;
}

// Read on first use and kept until the process ends.
const InitialPictures &initialPictures() {
  // The lambda runs once, when the static is initialized. Registration comes first in it because
  // the resource paths cannot be resolved until the resource set is registered.
  static const InitialPictures pictures = [] {
    registerInitialDataResources();
    return InitialPictures{readPicture("admin-user-picture.png"),
                           readPicture("bob-user-picture.png"),
                           readPicture("alice-user-picture.png")};
  }();
  return pictures;
}

// Without a password the account stays closed until an administrator sets one: no password
// matches its hash, which needs no derivation.
QString passwordHashOf(const QString &password) {
  return password.isEmpty() ? User::passwordHashNobodyKnows()
                            : User::passwordHashFromPassword(password);
}

// Both parts are escaped here, so callers pass plain text. A double quote in the url turns into an
// entity and therefore cannot end the href attribute early.
QString link(const QString &url, const QString &text) {
  return QStringLiteral("<a href=\"") + url.toHtmlEscaped() + QStringLiteral("\">") +
         text.toHtmlEscaped() + QStringLiteral("</a>");
}

// Returns finished HTML: the user name is escaped here and the link by link(), while the literals
// are markup already. It must be sent as TextHtml, as fill() does, or the tags would be plain
// characters in the message.
QString testUserText(const QString &userName, const InitialDataSettings &settings) {
  return QStringLiteral(
             "\n<p>Hello, I'm a test user. You can log into my account to test chat "
             "functions</p>\n<ul>\n\t<li>Login: <em>") +
         userName.toHtmlEscaped() + QStringLiteral("</em></li>\n\t<li>Watch our ") +
         link(settings.m_gettingStartedVideoUrl, QStringLiteral("getting started")) +
         QStringLiteral(" tutorials\n to learn how to use Morvek test users.</li>\n</ul>\n");
}

// Like testUserText(), this yields HTML for a TextHtml message. The emoji lies beyond 16 bits and
// takes two QChars, which fromUtf8 makes from the literal's UTF-8 bytes.
QString welcomeText(const InitialDataSettings &settings) {
  return QStringLiteral("\n<h2>Welcome to Morvek Messenger!") + QString::fromUtf8("\U0001F44B") +
         QStringLiteral(
             "</h2>\n<p>You've successfully set up a new Morvek server and can now begin "
             "creating your\n collaboration space. Here's what you can do next:</p>\n<ul>\n"
             "\t<li>Watch our getting started ") +
         link(settings.m_gettingStartedVideoUrl, QStringLiteral("video guide")) +
         QStringLiteral(
             "\nto get acquainted with Morvek setup and usage</li>\n"
             "\t<li>Use the test users Alice and Bob to practice and explore the platform</li>\n"
             "\t<li>Start setting up the collaboration environment for your team members when "
             "you're ready</li>\n"
             "\t<li>Contact our live 24/7 support via live chat button at ") +
         link(settings.m_supportSiteUrl, settings.m_supportSiteHostName) +
         QStringLiteral(
             " if you have issues</li>\n"
             "\t<li>Let us know what we can do to make Morvek better via ") +
         link(settings.m_feedbackFormUrl, QStringLiteral("feedback")) +
         QStringLiteral(" form</li>\n</ul>\n");
}

}  // namespace

InitialDataFiller::InitialDataFiller(Engine *engine, bool isCloudMode,
                                     const InitialDataSettings &settings)
    : m_engine(engine), m_isCloudMode(isCloudMode), m_settings(settings) {}

// Runs synchronously from users to messages. The names admin, bob and alice are keys here: the
// accounts are created under them and then looked up by them, so a rename must be made in both
// places, and for bob and alice in the greeting texts too.
void InitialDataFiller::fill() {
  UserEngine *userEngine = m_engine->userEngine();
  const InitialPictures &pictures = initialPictures();
  const qint64 now = currentUtcMillis();
  struct Account {
    QString m_userName;
    QString m_nickname;
    bool m_isAdmin;
    // Refers into the static behind initialPictures(), which outlives this local array.
    const QByteArray &m_picture;
    QString m_password;
    qint64 m_timeUtcMillis;
  };
  // In cloud mode the administrator's creation and modification times are both 0 instead of the
  // current time; bob and alice get the current time in either mode. One reading of the clock
  // serves the whole table, so accounts stamped with it carry equal times.
  const Account accounts[] = {
      {QStringLiteral("admin"), QStringLiteral("Admin"), true, pictures.m_admin,
       m_settings.m_adminPassword, m_isCloudMode ? 0 : now},
      {QStringLiteral("bob"), QStringLiteral("Bob (Test User)"), false, pictures.m_bob,
       m_settings.m_bobPassword, now},
      {QStringLiteral("alice"), QStringLiteral("Alice (Test User)"), false, pictures.m_alice,
       m_settings.m_alicePassword, now},
  };
  for (const Account &account : accounts) {
    UserProperties properties;
    properties.m_nickname = account.m_nickname;
    // The id is drawn first because both the User object and the picture stored after it need the
    // same one.
    const qint64 userId = userEngine->nextUserId();
    userEngine->createUser(User(
        userId, account.m_userName,
        passwordHashOf(account.m_password), UserStatus::Active,
        account.m_isAdmin, properties, account.m_timeUtcMillis, account.m_timeUtcMillis));
    // The picture is keyed by user id, so it follows the creation of its user.
    m_engine->userPictureEngine()->createOrUpdateUserPicture(userId, account.m_picture,
                                                             UserPictureProperties());
  }

  // The ids come from the engine again, by user name, since those drawn in the loop are gone once
  // it ends.
  const qint64 adminId = userEngine->userByUserName(QStringLiteral("admin")).userId();
  const qint64 bobId = userEngine->userByUserName(QStringLiteral("bob")).userId();
  const qint64 aliceId = userEngine->userByUserName(QStringLiteral("alice")).userId();

  RoomEngine *roomEngine = m_engine->roomEngine();
  roomEngine->createPrivateRoom(adminId, bobId);
  roomEngine->createPrivateRoom(adminId, aliceId);
  // The private rooms are found again by their pair of users, because the calls that create them
  // are not used for their result. The ids are needed below as targets of the greetings.
  const qint64 bobRoomId = roomEngine->findPrivateRoomByUserIds(adminId, bobId).roomId();
  const qint64 aliceRoomId = roomEngine->findPrivateRoomByUserIds(adminId, aliceId).roomId();

  // Unlike the private rooms, this room gets its id up front: the membership relations carry the
  // room id and must be complete before createRoom() receives them together with the room.
  const qint64 welcomeRoomId = roomEngine->nextRoomId();
  const qint64 roomTime = currentUtcMillis();
  UserToRoomRelationSet members;
  for (const qint64 userId : {adminId, bobId, aliceId}) {
    UserToRoomRelationProperties properties;
    properties.setIsPinned(true);
    members.insert(UserToRoomRelation(userId, welcomeRoomId, properties));
  }
  roomEngine->createRoom(Room(welcomeRoomId, RoomType::Public, QStringLiteral("Welcome!"),
                              RoomProperties(), roomTime, roomTime),
                         members);

  TextMessageEngine *textMessageEngine = m_engine->textMessageEngine();
  const auto send = [&](qint64 senderId, qint64 roomId, const QString &text) {
    textMessageEngine->createTextMessage(senderId, roomId, 0, TextMessageType::Regular,
                                         TextMarkupType::TextHtml, text, TextMessageProperties());
  };
  // Each test user writes to the administrator in their own private room, and bob also writes the
  // welcome text. Sender and room must belong together: bobRoomId has only bob and the
  // administrator as its pair.
  send(bobId, bobRoomId, testUserText(QStringLiteral("bob"), m_settings));
  send(aliceId, aliceRoomId, testUserText(QStringLiteral("alice"), m_settings));
  send(bobId, welcomeRoomId, welcomeText(m_settings));
}

void fillInitialOrTestData(const QString &testDataFillerConfigPath, bool isCloudMode,
                           MorvekServer *server) {
  // Stands before the early return, so it also runs for a database that already has users.
  createAttachmentFileStorage(server);
  if (!server->engine()->userEngine()->allUsers().isEmpty()) {
    return;
  }
  if (testDataFillerConfigPath.isEmpty()) {
    // The temporary filler may die at the end of this statement because fill() leaves no work
    // behind. No settings are passed, so the three passwords are empty and passwordHashOf() gives
    // each account the hash nobody knows.
    InitialDataFiller(server->engine(), isCloudMode).fill();
    return;
  }
  // Both live as long as the server; the stages run on the event loop's timers.
  auto *context =
      new initial_data_filler_impl::TestDataFillerContext(testDataFillerConfigPath, server);
  (new initial_data_filler_impl::InitialTestDataFiller(context))->start();
}
