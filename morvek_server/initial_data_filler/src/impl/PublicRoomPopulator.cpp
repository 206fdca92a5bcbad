/*
 * Turns lines of text files into public rooms with random members. prepare() fills a queue of room
 * names, and each item takes one name off it and creates one room through the room engine, so the
 * empty queue is also the sign that the stage is complete. Members are drawn from the users the
 * engine holds at that moment, so the users have to be created before this stage runs.
 */
#include "impl/PublicRoomPopulator.h"

#include <QFileInfo>
#include <algorithm>

#include "Engine.h"
#include "FileTreeIterator.h"
#include "FileUtil.h"
#include "GreenTimer.h"
#include "RandomUtil.h"
#include "Room.h"
#include "RoomEngine.h"
#include "StringUtil.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "UtcClock.h"
#include "impl/RandomPick.h"

namespace initial_data_filler_impl {

PublicRoomPopulator::PublicRoomPopulator(TestDataFillerContext *context)
    : Populator(context, Stage{"### Creating public rooms...", 0, false}) {
  m_progressCounter =
      ProgressCounter(QStringLiteral("public rooms"), config().totalNumberOfPublicRooms());
}

QStringList PublicRoomPopulator::readNonEmptyLines(const QString &filePath) {
  QByteArray bytes;
  if (!FileUtil::readAll(filePath, &bytes)) {
    return {};
  }
  QStringList lines = StringUtil::splitLines(QString::fromUtf8(bytes));
  // Only truly empty lines go; a line of spaces stays and can become a room name.
  lines.removeAll(QString());
  return lines;
}

UserToRoomRelation PublicRoomPopulator::withRandomRelationFlags(UserToRoomRelation relation) {
  UserToRoomRelationProperties properties = relation.properties();
  if (randomChance(0.2)) {
    properties.setIsModerator(true);
  }
  if (randomChance(0.2)) {
    properties.setIsNotificationsMuted(true);
  }
  if (randomChance(0.2)) {
    properties.setIsPinned(true);
  }
  if (randomChance(0.2)) {
    properties.setIsArchived(true);
  }
  // The properties were edited as a copy, so a new relation is built around them. The four draws
  // are independent: about 41% of relations (0.8 to the fourth power) get no flag.
  return UserToRoomRelation(relation.userId(), relation.roomId(), properties);
}

void PublicRoomPopulator::prepare() { m_roomNames = loadRoomNames(); }

bool PublicRoomPopulator::isComplete() const { return m_roomNames.isEmpty(); }

void PublicRoomPopulator::createNextItem() { createPublicRoom(m_roomNames.takeFirst()); }

void PublicRoomPopulator::connectChunkSlot(GreenTimer *timer) {
  connect(timer, &GreenTimer::timeout, this, &PublicRoomPopulator::createNextPublicRooms);
}

void PublicRoomPopulator::createNextPublicRooms() { createNextChunk(); }

QStringList PublicRoomPopulator::loadRoomNames() const {
  QStringList names;
  FileTreeIterator iterator(config().publicRoomNamesDirs());
  for (QFileInfo entry = iterator.next(); !entry.fileName().isEmpty(); entry = iterator.next()) {
    if (entry.isFile() && entry.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
      names += readNonEmptyLines(entry.absoluteFilePath());
    }
  }
  // A negative count becomes 0 here, because mid() takes a length of -1 as "everything to the
  // end".
  const qsizetype total = std::max<qsizetype>(0, config().totalNumberOfPublicRooms());
  if (names.isEmpty()) {
    return names;
  }
  // Shuffling before the cut makes the names that survive it a random choice. If there are too few
  // names, the list doubles until it suffices: 3 names for 10 rooms grow to 6, then 12, and are
  // cut to 10. Doubling an empty list would never end, hence the early return above.
  names = shuffled(names);
  while (names.size() < total) {
    names += names;
  }
  return shuffled(names.mid(0, total));
}

void PublicRoomPopulator::createPublicRoom(const QString &name) {
  RoomEngine *roomEngine = engine()->roomEngine();
  const qint64 now = currentUtcMillis();
  // The room takes its id first, because the relations below have to carry it.
  const Room room(roomEngine->nextRoomId(), RoomType::Public, name, RoomProperties(), now, now);
  UserToRoomRelationSet relations;
  for (const User &member : randomMembers()) {
    relations.insert(withRandomRelationFlags(
        UserToRoomRelation(member.userId(), room.roomId(), UserToRoomRelationProperties())));
  }
  roomEngine->createRoom(room, relations);
}

QList<User> PublicRoomPopulator::randomMembers() const {
  const UserSet users = engine()->userEngine()->allUsers();
  // Bounds given the wrong way round are taken as meant.
  const qint64 low = std::min(config().minUsersInPublicRoom(), config().maxUsersInPublicRoom());
  const qint64 high = std::max(config().minUsersInPublicRoom(), config().maxUsersInPublicRoom());
  const qint64 k = randomBetween(low, high);
  // With fewer users than wanted, all of them become members; the loop below could not reach k. It
  // runs on the size of the set, not on the number of draws, so a draw that adds nobody is
  // followed by another.
  if (users.size() < k) {
    return users.users();
  }
  UserSet members;
  while (members.size() < k) {
    members.insert(users.at(randomBelow(users.size())));
  }
  return members.users();
}

}  // namespace initial_data_filler_impl
