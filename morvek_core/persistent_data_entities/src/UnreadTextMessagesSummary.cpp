#include "UnreadTextMessagesSummary.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"

class UnreadTextMessagesSummaryData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_userId = 0;
  QMap<qint64, FlatSet<qint64>> m_roomIdToTextMessageIds;
};

namespace {

const QSharedDataPointer<UnreadTextMessagesSummaryData> &nullUnreadTextMessagesSummaryData() {
  static const QSharedDataPointer<UnreadTextMessagesSummaryData> data(
      new UnreadTextMessagesSummaryData);
  return data;
}

}  // namespace

UnreadTextMessagesSummary::UnreadTextMessagesSummary() : d(nullUnreadTextMessagesSummaryData()) {}

UnreadTextMessagesSummary::UnreadTextMessagesSummary(
    qint64 userId, const QMap<qint64, FlatSet<qint64>> &roomIdToTextMessageIds)
    : d(new UnreadTextMessagesSummaryData) {
  d->m_isNull = false;
  d->m_userId = userId;
  d->m_roomIdToTextMessageIds = roomIdToTextMessageIds;
}

UnreadTextMessagesSummary::UnreadTextMessagesSummary(const UnreadTextMessagesSummary &other) =
    default;
UnreadTextMessagesSummary::UnreadTextMessagesSummary(UnreadTextMessagesSummary &&other) noexcept =
    default;
UnreadTextMessagesSummary &UnreadTextMessagesSummary::operator=(
    const UnreadTextMessagesSummary &other) = default;
UnreadTextMessagesSummary &UnreadTextMessagesSummary::operator=(
    UnreadTextMessagesSummary &&other) noexcept = default;
UnreadTextMessagesSummary::~UnreadTextMessagesSummary() = default;

bool UnreadTextMessagesSummary::isNull() const { return d->m_isNull; }
qint64 UnreadTextMessagesSummary::userId() const { return d->m_userId; }
const QMap<qint64, FlatSet<qint64>> &UnreadTextMessagesSummary::roomIdToTextMessageIds() const {
  return d->m_roomIdToTextMessageIds;
}

int UnreadTextMessagesSummary::unreadTextMessageCount(qint64 roomId) const {
  const auto it = d->m_roomIdToTextMessageIds.constFind(roomId);
  return it == d->m_roomIdToTextMessageIds.cend() ? 0 : int(it->size());
}

UnreadTextMessagesSummary UnreadTextMessagesSummary::fromByteArray(const QByteArray &bytes) {
  if (bytes.isEmpty()) {
    return UnreadTextMessagesSummary();
  }
  ArgReader reader(bytes);
  const qint64 userId = reader.readInt64();
  QMap<qint64, FlatSet<qint64>> roomIdToTextMessageIds;
  while (reader.hasNext()) {
    const qint64 roomId = reader.readInt64();
    // A trailing room id without its list fails this read.
    const QList<qint64> textMessageIds = reader.readInt64List();
    if (!reader.hasError()) {
      roomIdToTextMessageIds.insert(roomId, FlatSet<qint64>(textMessageIds));
    }
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return UnreadTextMessagesSummary();
  }
  return UnreadTextMessagesSummary(userId, roomIdToTextMessageIds);
}

QByteArray UnreadTextMessagesSummary::toByteArray() const {
  if (d->m_isNull) {
    return QByteArray();
  }
  ArgList args;
  args.addInt64(d->m_userId);
  for (auto it = d->m_roomIdToTextMessageIds.cbegin(); it != d->m_roomIdToTextMessageIds.cend();
       ++it) {
    args.addInt64(it.key());
    args.addInt64List(it.value().list());
  }
  return args.toByteArray();
}

bool UnreadTextMessagesSummary::operator==(const UnreadTextMessagesSummary &other) const {
  return d == other.d || (d->m_isNull == other.d->m_isNull && d->m_userId == other.d->m_userId &&
                          d->m_roomIdToTextMessageIds == other.d->m_roomIdToTextMessageIds);
}
