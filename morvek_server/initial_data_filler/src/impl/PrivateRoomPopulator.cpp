/*
 * Creates private rooms between random pairs of users. prepare() draws the whole set of distinct
 * pairs up front, and the chunks then use it up, one room per item, until the list is empty.
 */
#include "impl/PrivateRoomPopulator.h"

#include <algorithm>

#include "Engine.h"
#include "GreenTimer.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "impl/RandomPick.h"

namespace initial_data_filler_impl {

PrivateRoomPopulator::PrivateRoomPopulator(TestDataFillerContext *context)
    : Populator(context, Stage{"### Creating private rooms...", 0, true}) {}

QSet<QPair<qint64, qint64>> PrivateRoomPopulator::randomUserIdPairs(const QList<qint64> &userIds,
                                                                    qint32 roomsPerUser) {
  QSet<QPair<qint64, qint64>> pairs;
  const qint64 n = userIds.size();
  if (n < 2) {
    return pairs;
  }
  // A room serves two users, hence the half: 5 users with 3 rooms each give 15 / 2 = 7. The number
  // of possible pairs, here 10, is the upper limit; without it the loop would wait for pairs that
  // do not exist. A negative setting gives a negative target and no pairs.
  const qint64 target = std::min(n * (n - 1) / 2, n * roomsPerUser / 2);
  while (pairs.size() < target) {
    const qint64 first = userIds.at(randomBelow(n));
    const qint64 second = userIds.at(randomBelow(n));
    if (first != second) {
      // Smaller id first, so that 7 with 3 and 3 with 7 are one entry in the set.
      pairs.insert(qMakePair(std::min(first, second), std::max(first, second)));
    }
  }
  return pairs;
}

void PrivateRoomPopulator::prepare() {
  const QList<qint64> userIds = engine()->userEngine()->allUsers().userIds().list();
  const QSet<QPair<qint64, qint64>> pairs =
      randomUserIdPairs(userIds, config().numberOfPrivateRoomsPerUser());
  m_pairs = QList<QPair<qint64, qint64>>(pairs.cbegin(), pairs.cend());
  m_progressCounter = ProgressCounter(QStringLiteral("private rooms"), m_pairs.size());
}

bool PrivateRoomPopulator::isComplete() const { return m_pairs.isEmpty(); }

void PrivateRoomPopulator::createNextItem() {
  // Taking the pair off the list is what moves isComplete() forward, whatever the engine does with
  // the room.
  const QPair<qint64, qint64> pair = m_pairs.takeLast();
  engine()->roomEngine()->createPrivateRoom(pair.first, pair.second);
}

void PrivateRoomPopulator::connectChunkSlot(GreenTimer *timer) {
  connect(timer, &GreenTimer::timeout, this, &PrivateRoomPopulator::createNextPrivateRooms);
}

void PrivateRoomPopulator::createNextPrivateRooms() { createNextChunk(); }

}  // namespace initial_data_filler_impl
