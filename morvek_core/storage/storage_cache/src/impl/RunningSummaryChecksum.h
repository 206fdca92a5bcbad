#pragma once

#include <QByteArray>
#include <QMap>
#include <QtGlobal>
#include <limits>
#include <memory>

struct evp_md_ctx_st;

namespace storage_cache_impl {

// The summary checksum of one room's id -> last-modified map at one page size, digested page
// by page as the map grows: the SHA-1 state over the digests of the full pages is kept, so a
// change behind the last full page (a new message, an edit of a recent one) costs the digest
// of the pages from there on, not of the room's whole history. Gives exactly
// EntityIdToLastModifiedMap::toEntityPageList(pageSize).checksum().
class RunningSummaryChecksum {
 public:
  explicit RunningSummaryChecksum(qint64 pageSize);
  ~RunningSummaryChecksum();
  RunningSummaryChecksum(RunningSummaryChecksum &&) noexcept;
  RunningSummaryChecksum &operator=(RunningSummaryChecksum &&) noexcept;

  // `map` is the map this state was fed before, changed since only where keepsThroughChangeOf
  // said so.
  QByteArray checksum(const QMap<qint64, qint64> &map);
  // Whether the full pages digested so far stay as they are when this entity id is inserted,
  // deleted or changed; otherwise the state must go.
  bool keepsThroughChangeOf(qint64 entityId) const { return entityId > m_lastFullPageEntityId; }

 private:
  struct ContextDeleter {
    void operator()(evp_md_ctx_st *context) const;
  };
  using Context = std::unique_ptr<evp_md_ctx_st, ContextDeleter>;

  void restart();

  qint64 m_pageSize;
  // Over the digests of the full pages, in page order.
  Context m_fullPages;
  // The last id of the last full page digested; none yet when below every id.
  qint64 m_lastFullPageEntityId = std::numeric_limits<qint64>::min();
};

}  // namespace storage_cache_impl
