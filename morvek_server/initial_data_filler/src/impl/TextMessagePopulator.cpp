/*
 * Generates a year of chat history, one message per item, from the lines a TextSource supplies.
 * createTextMessage() derives the times from the message's running number, picks a room, then read
 * marks, a parent and a sender from that room, and hands the result to the text message engine.
 * Per-room lists of recent top-level messages and active discussions carry over from one message
 * to the next and decide where replies go. Rooms and their members must exist before the populator
 * is constructed, since it takes its list of rooms then.
 */
#include "impl/TextMessagePopulator.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "GreenTimer.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "RandomUtil.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UtcClock.h"
#include "impl/RandomPick.h"
#include "impl/TextSource.h"

namespace initial_data_filler_impl {

namespace {

// 365 days in milliseconds; all three spans are in the unit of the UTC clock values they are
// combined with.
constexpr qint64 kYearMillis = 31'536'000'000;
constexpr qint64 kWeekMillis = 604'800'000;
constexpr qint64 kHourMillis = 3'600'000;
// Both limits apply per room.
constexpr qsizetype kRecentTopLevelCount = 100;
constexpr qsizetype kActiveDiscussionCount = 50;

// New ids are appended, so the oldest stand at the front and are dropped first.
void keepNewest(QList<qint64> *ids, qsizetype count) {
  while (ids->size() > count) {
    ids->removeFirst();
  }
}

}  // namespace

// The shuffle decides which rooms become busy, because randomRoomId() favours the front of this
// list.
TextMessagePopulator::TextMessagePopulator(TestDataFillerContext *context)
    : Populator(context, Stage{"### Creating text messages...", 10, false}),
      m_roomIds(shuffled(engine()->roomEngine()->allRooms().roomIds())) {
  m_progressCounter =
      ProgressCounter(QStringLiteral("text messages"), config().totalNumberOfTextMessages());
}

TextMessagePopulator::~TextMessagePopulator() = default;

void TextMessagePopulator::prepare() {
  m_textSource = std::make_unique<TextSource>(config().textsDirs());
  if (m_roomIds.isEmpty() && config().totalNumberOfTextMessages() > 0) {
    qWarning() << "No rooms to write text messages into";
  }
}

bool TextMessagePopulator::isComplete() const {
  // Without a room no message can be placed, so there is nothing to make.
  return m_textMessageCount >= config().totalNumberOfTextMessages() || m_roomIds.isEmpty();
}

void TextMessagePopulator::createNextItem() {
  // Counting first makes the numbers run from 1 to the total, which createTextMessage() relies on
  // to date the last message at the present.
  ++m_textMessageCount;
  createTextMessage(m_textSource->nextText());
}

void TextMessagePopulator::connectChunkSlot(GreenTimer *timer) {
  connect(timer, &GreenTimer::timeout, this, &TextMessagePopulator::createNextTextMessages);
}

void TextMessagePopulator::createNextTextMessages() { createNextChunk(); }

void TextMessagePopulator::createTextMessage(const QString &text) {
  const qint64 now = currentUtcMillis();
  const double total = config().totalNumberOfTextMessages();
  // Spreads the messages evenly and in ascending order over the year. With a total of 4, the first
  // is dated 0.75 years back, the second 0.5, and the last one now. The total is a double so that
  // the division keeps its fraction.
  const auto created =
      static_cast<qint64>(static_cast<double>(now) -
                          (1.0 - m_textMessageCount / total) * static_cast<double>(kYearMillis));
  qint64 lastEdited = created;
  if (randomChance(0.2)) {
    lastEdited += randomBelow(kWeekMillis);
  }
  // Starts from the edit time, not the creation time, so that created <= lastEdited <=
  // lastModified holds.
  qint64 lastModified = lastEdited;
  if (randomChance(0.2)) {
    lastModified += randomBelow(kWeekMillis);
  }
  const qint64 roomId = randomRoomId();

  TextMessageReadTimestamps readTimestamps;
  // Reads fall within an hour of creation but not after the present: a message 10 minutes old has
  // a window of 600000 ms. For one created right now the difference is 0, and the minimum of 1
  // keeps randomBelow() within its precondition.
  const qint64 readWindow = std::max<qint64>(1, std::min(created + kHourMillis, now) - created);
  for (const qint64 memberId : engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId)) {
    if (!randomChance(0.1)) {
      readTimestamps.setReadTimestamp(memberId, created + randomBelow(readWindow));
    }
  }
  // A reply is tried for half of the messages; when the room offers no parent, the result is 0 and
  // the message becomes top-level after all.
  const qint64 parentId = randomChance(0.5) ? randomDiscussionParent(roomId) : 0;
  const QList<qint64> senders = randomRoomMemberIds(roomId, 1, 1);
  const qint64 senderId = senders.isEmpty() ? -1 : senders.first();

  TextMessageProperties properties;
  properties.setLastEditedUtcMillis(lastEdited);
  properties.setTextMessageReadTimestamps(readTimestamps);
  TextMessageEngine *textMessageEngine = engine()->textMessageEngine();
  const qint64 textMessageId = textMessageEngine->nextTextMessageId();
  TextMessageType type = TextMessageType::Regular;
  // Only top-level messages are remembered as possible parents or become issues, so threads are
  // one level deep. The parent was chosen before this message is remembered, so it cannot be its
  // own parent.
  if (parentId == 0) {
    rememberTopLevelTextMessage(roomId, textMessageId);
    if (randomChance(0.2)) {
      type = TextMessageType::Issue;
      properties.setIssueType(IssueType::fromInt(static_cast<int>(randomBetween(1, 7))));
      static const IssueStatus statuses[] = {IssueStatus::Backlog,    IssueStatus::ToDo,
                                             IssueStatus::InProgress, IssueStatus::ToVerify,
                                             IssueStatus::Done,       IssueStatus::Declined};
      properties.setIssueStatus(statuses[randomBelow(std::size(statuses))]);
      properties.setIssueAssignees(randomRoomMemberIds(roomId, 0, 5));
    }
  }
  textMessageEngine->createTextMessage(TextMessage(textMessageId, senderId, roomId, parentId, type,
                                                   TextMarkupType::TextPlain, text, properties,
                                                   created, lastModified));
}

qint64 TextMessagePopulator::randomRoomId() const {
  const double u = QRandomGenerator::global()->generateDouble();
  // Cubing a uniform value pushes it towards 0: with 1000 rooms, u = 0.5 gives index 125, so the
  // first eighth of the rooms gets about half of the messages. The min() below covers a product
  // that rounds up to the list's size.
  const auto index = static_cast<qsizetype>(std::floor(m_roomIds.size() * u * u * u));
  return m_roomIds.at(std::min(index, m_roomIds.size() - 1));
}

// Draws without replacement, so no member appears twice; a room with fewer members than drawn for
// yields all it has. The result is sorted by id, not in draw order.
QList<qint64> TextMessagePopulator::randomRoomMemberIds(qint64 roomId, qint64 minimum,
                                                        qint64 maximum) const {
  if (maximum < 1) {
    return {};
  }
  QList<qint64> members = engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId).list();
  if (members.isEmpty()) {
    return {};
  }
  const qint64 k = randomBetween(minimum, maximum);
  QList<qint64> taken;
  while (taken.size() < k && !members.isEmpty()) {
    taken.append(members.takeAt(randomBelow(members.size())));
  }
  std::sort(taken.begin(), taken.end());
  return taken;
}

qint64 TextMessagePopulator::randomDiscussionParent(qint64 roomId) {
  const QList<qint64> &recent = m_recentTopLevelTextMessageIds[roomId];
  QList<qint64> &active = m_activeDiscussionIds[roomId];
  // A room starts with no active discussions, so only the 0.1 branch can open its first one; after
  // that, about nine in ten replies go to discussions already active.
  const QList<qint64> &source = randomChance(0.1) ? recent : active;
  if (source.isEmpty()) {
    return 0;
  }
  qint64 candidate = source.at(randomBelow(source.size()));
  // An active discussion may have dropped out of the recent list, in which case a recent message
  // takes its place. The recent list cannot be empty here: active ids come from it, and trimming
  // never empties it.
  if (!recent.contains(candidate)) {
    candidate = recent.at(randomBelow(recent.size()));
  }
  if (!active.contains(candidate)) {
    active.append(candidate);
    keepNewest(&active, kActiveDiscussionCount);
  }
  return candidate;
}

void TextMessagePopulator::rememberTopLevelTextMessage(qint64 roomId, qint64 textMessageId) {
  QList<qint64> &recent = m_recentTopLevelTextMessageIds[roomId];
  recent.append(textMessageId);
  keepNewest(&recent, kRecentTopLevelCount);
}

}  // namespace initial_data_filler_impl
