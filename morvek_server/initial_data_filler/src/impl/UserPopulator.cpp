/*
 * Creates the test users, taking names and pictures from image files. CharacterList gathers the
 * pictures and hands them out in a ring, and createUser() turns one character into an account and,
 * where there is a picture, stores that too. prepare() must run before isComplete() is asked,
 * because it sets up the progress counter and creates the administrator. The name counts are
 * shared by all calls of createUser(), which keeps repeated characters apart.
 */
#include "impl/UserPopulator.h"

#include <QFileInfo>
#include <algorithm>
#include <random>

#include "Engine.h"
#include "FileTreeIterator.h"
#include "FileUtil.h"
#include "GreenTimer.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UtcClock.h"

namespace initial_data_filler_impl {

namespace {

Character characterFromPicture(const QFileInfo &file) {
  const QStringList parts = file.fileName().section(QLatin1Char('.'), 0, 0).split(QLatin1Char('_'));
  return Character{false, parts.first().toLower(), parts.join(QLatin1Char(' ')),
                   file.absoluteFilePath()};
}

}  // namespace

CharacterList::CharacterList(const QStringList &dirs) {
  FileTreeIterator iterator(dirs);
  for (QFileInfo entry = iterator.next(); !entry.fileName().isEmpty(); entry = iterator.next()) {
    if (entry.isFile() && entry.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0) {
      m_characters.append(characterFromPicture(entry));
    }
  }
  // Seeded from the clock, so the order differs from run to run.
  std::mt19937 generator(static_cast<quint32>(currentUtcMillis()));
  std::shuffle(m_characters.begin(), m_characters.end(), generator);
}

Character CharacterList::next() {
  if (m_characters.isEmpty()) {
    return Character();
  }
  const Character character = m_characters.at(m_nextIndex);
  // Wraps to the first picture after the last, so more users than pictures can be made.
  m_nextIndex = (m_nextIndex + 1) % m_characters.size();
  return character;
}

UserPopulator::UserPopulator(TestDataFillerContext *context)
    : Populator(context, Stage{"### Creating users...", 0, true}),
      m_characterList(config().charactersDirs()) {}

void UserPopulator::prepare() {
  m_progressCounter = ProgressCounter(QStringLiteral("users"), config().totalNumberOfUsers());
  // The administrator has no picture path. createUser() itself does not touch the progress
  // counter, so this call adds nothing to the count.
  createUser(Character{false, QStringLiteral("admin"), QStringLiteral("Admin"), QString()});
}

bool UserPopulator::isComplete() const {
  return m_progressCounter.count() >= config().totalNumberOfUsers();
}

void UserPopulator::createNextItem() { createUser(m_characterList.next()); }

void UserPopulator::connectChunkSlot(GreenTimer *timer) {
  connect(timer, &GreenTimer::timeout, this, &UserPopulator::createNextUsers);
}

void UserPopulator::createNextUsers() { createNextChunk(); }

void UserPopulator::createUser(const Character &character) {
  // Counts are kept under the name without its number. The third "anna" finds a count of 2 and
  // becomes "anna2", with " 2" added to the nickname as well.
  const qint32 sameNameCount = m_nameCounts.value(character.m_userName, 0);
  m_nameCounts.insert(character.m_userName, sameNameCount + 1);
  QString userName = character.m_userName;
  UserProperties properties;
  properties.m_nickname = character.m_displayName;
  if (sameNameCount != 0) {
    userName += QString::number(sameNameCount);
    properties.m_nickname += QLatin1Char(' ') + QString::number(sameNameCount);
  }
  UserEngine *userEngine = engine()->userEngine();
  const qint64 userId = userEngine->nextUserId();
  const qint64 now = currentUtcMillis();
  // No account of a test run opens with a built-in password; nobody learns this one.
  userEngine->createUser(User(userId, userName, User::passwordHashNobodyKnows(),
                              UserStatus::Active, character.m_userName == QLatin1String("admin"),
                              properties, now, now));
  if (character.m_pictureFilePath.isEmpty()) {
    return;
  }
  QByteArray picture;
  // The picture is stored under the id of the user just created, so it comes second. A file that
  // is unreadable or empty leaves the user without a picture and does not stop the stage.
  if (FileUtil::readAll(character.m_pictureFilePath, &picture) && !picture.isEmpty()) {
    engine()->userPictureEngine()->createOrUpdateUserPicture(userId, picture,
                                                             UserPictureProperties());
  }
}

}  // namespace initial_data_filler_impl
