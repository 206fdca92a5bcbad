/*
 * Cuts an ordered map of entity times into pages with a digest each, so that two copies can be
 * compared page by page. toEntityPageList walks the map once with a single iterator, which
 * nextEntityPage moves on and leaves at the start of the next page. The digest depends on the
 * entry order, the byte layout and the page size, so both sides must agree on all three.
 */
#include "EntityIdToLastModifiedMap.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>

namespace {

constexpr qsizetype kEntryLength = 16;
// Entries are hashed in chunks of this many, so the digest input never has to exist whole.
constexpr qsizetype kEntriesPerChunk = 256;

// Shifts instead of a memory copy give the same bytes on every platform: 258 is written as 02 01
// followed by six zero bytes.
void putInt64LittleEndian(char *target, qint64 value) {
  const quint64 bits = quint64(value);
  for (int i = 0; i < 8; ++i) {
    target[i] = char((bits >> (8 * i)) & 0xFF);
  }
}

}  // namespace

void EntityIdToLastModifiedMap::insert(qint64 entityId, qint64 lastModifiedUtcMillis) {
  m_map.insert(entityId, lastModifiedUtcMillis);
}

EntityPageList EntityIdToLastModifiedMap::toEntityPageList(qint64 pageSize) const {
  EntityPageList pages;
  if (m_map.isEmpty()) {
    return pages;
  }
  const qint64 entriesPerPage = std::max<qint64>(pageSize, 1);
  const qint64 entryCount = m_map.size();
  // Rounds up, so 5 entries at 2 per page reserve 2 + 1 = 3. The remainder test avoids adding to
  // the page size, which could overflow for a huge one.
  pages.reserve(qsizetype(entryCount / entriesPerPage + (entryCount % entriesPerPage != 0)));
  qint64 pagedCount = 0;
  auto it = m_map.cbegin();
  while (it != m_map.cend()) {
    pages.append(nextEntityPage(&it, m_map.cend(), entriesPerPage, &pagedCount));
  }
  return pages;
}

EntityPage EntityIdToLastModifiedMap::nextEntityPage(QMap<qint64, qint64>::const_iterator *first,
                                                     QMap<qint64, qint64>::const_iterator end,
                                                     qint64 pageSize, qint64 *entryCount) {
  // At least one entry is taken per call, so a caller looping until the end always moves forward.
  const qint64 entriesPerPage = std::max<qint64>(pageSize, 1);
  std::array<char, kEntryLength * kEntriesPerChunk> chunk;
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // A reference to the caller's iterator, so the steps below are what moves it behind the page.
  auto &it = *first;
  const qint64 firstEntityId = it.key();
  qint64 lastEntityId = firstEntityId;
  qsizetype chunkLength = 0;
  qint64 taken = 0;
  for (; taken < entriesPerPage && it != end; ++taken, ++it) {
    putInt64LittleEndian(chunk.data() + chunkLength, it.key());
    putInt64LittleEndian(chunk.data() + chunkLength + 8, it.value());
    chunkLength += kEntryLength;
    lastEntityId = it.key();
    if (chunkLength == qsizetype(chunk.size())) {
      hash.addData(QByteArrayView(chunk.data(), chunkLength));
      chunkLength = 0;
    }
  }
  // Hashes what the last flush left over: of 300 entries, 256 went in as a full chunk of 4096
  // bytes and 44 follow here as 704. After an exact multiple of 256 the length is 0.
  hash.addData(QByteArrayView(chunk.data(), chunkLength));
  *entryCount += taken;
  return EntityPage(firstEntityId, lastEntityId, hash.result());
}

EntityIdToLastModifiedMap EntityIdToLastModifiedMap::entriesInRange(
    const EntityIdRange &range) const {
  EntityIdToLastModifiedMap result;
  // Without this check the loop could start behind its end and never meet it: with keys 3, 7 and
  // 12 and the range 10 to 5, it would start at 12 while the end is 7.
  if (range.firstEntityId() > range.lastEntityId()) {
    return result;
  }
  const auto end = m_map.upperBound(range.lastEntityId());
  for (auto it = m_map.lowerBound(range.firstEntityId()); it != end; ++it) {
    // Keys come in ascending order, so the end is the right hint and spares a search per entry.
    result.m_map.insert(result.m_map.cend(), it.key(), it.value());
  }
  return result;
}

QString EntityIdToLastModifiedMap::toString() const {
  QString text = QStringLiteral("EntityIdToLastModifiedMap[");
  for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
    if (it != m_map.cbegin()) {
      text += QStringLiteral(", ");
    }
    text += QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value());
  }
  text += QLatin1Char(']');
  return text;
}

QString int64ListToCommaSeparatedString(const QList<qint64> &ids, int base) {
  QString text;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (i > 0) {
      text += QLatin1Char(',');
    }
    text += QString::number(ids.at(i), base);
  }
  return text;
}
