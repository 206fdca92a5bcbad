/*
 * Computes a SHA-1 checksum over the page digests of an id-ordered map and keeps the hash state of
 * the full pages between calls. Each call resumes behind the last full page, feeds newly filled
 * pages into that state and finishes on a copy. The state cannot take a page back, so a change
 * that keepsThroughChangeOf refuses requires a new object.
 */
#include "impl/RunningSummaryChecksum.h"

#include <openssl/evp.h>

#include <algorithm>

#include "EntityIdToLastModifiedMap.h"

namespace storage_cache_impl {

namespace {

constexpr qint64 kNoneDigested = std::numeric_limits<qint64>::min();

bool add(EVP_MD_CTX *context, const QByteArray &bytes) {
  return EVP_DigestUpdate(context, bytes.constData(), size_t(bytes.size())) == 1;
}

}  // namespace

void RunningSummaryChecksum::ContextDeleter::operator()(evp_md_ctx_st *context) const {
  EVP_MD_CTX_free(context);
}

// A page size below 1 becomes 1; with 0 the partial-page test in checksum could not be true.
RunningSummaryChecksum::RunningSummaryChecksum(qint64 pageSize)
    : m_pageSize(std::max<qint64>(pageSize, 1)) {
  restart();
}

RunningSummaryChecksum::~RunningSummaryChecksum() = default;
RunningSummaryChecksum::RunningSummaryChecksum(RunningSummaryChecksum &&) noexcept = default;
RunningSummaryChecksum &RunningSummaryChecksum::operator=(RunningSummaryChecksum &&) noexcept =
    default;

void RunningSummaryChecksum::restart() {
  m_fullPages.reset(EVP_MD_CTX_new());
  m_lastFullPageEntityId = kNoneDigested;
  // A failure leaves the pointer null, which checksum answers from the whole map.
  if (m_fullPages && EVP_DigestInit_ex(m_fullPages.get(), EVP_sha1(), nullptr) != 1) {
    m_fullPages.reset();
  }
}

QByteArray RunningSummaryChecksum::checksum(const QMap<qint64, qint64> &map) {
  // With page size 3 and ids 1 to 8, the first call digests 1-3 and 4-6; the next one starts at 7.
  auto it = m_lastFullPageEntityId == kNoneDigested ? map.cbegin()
                                                    : map.upperBound(m_lastFullPageEntityId);
  QByteArray lastPageDigest;
  bool ok = m_fullPages != nullptr;
  while (ok && it != map.cend()) {
    qint64 entryCount = 0;
    const EntityPage page =
        EntityIdToLastModifiedMap::nextEntityPage(&it, map.cend(), m_pageSize, &entryCount);
    // A partial page stays out of the kept state, since later ids may still join it.
    if (entryCount < m_pageSize) {
      lastPageDigest = page.digest();  // the map ends inside this page
      break;
    }
    ok = add(m_fullPages.get(), page.digest());
    m_lastFullPageEntityId = page.lastEntityId();
  }
  QByteArray result(EVP_MAX_MD_SIZE, Qt::Uninitialized);
  unsigned int resultLength = 0;
  // Finalising ends a context, so a copy is finalised and m_fullPages can take more pages. Without
  // a partial page the empty digest adds nothing.
  const Context finished(EVP_MD_CTX_new());
  ok = ok && finished && EVP_MD_CTX_copy_ex(finished.get(), m_fullPages.get()) == 1 &&
       add(finished.get(), lastPageDigest) &&
       EVP_DigestFinal_ex(finished.get(), reinterpret_cast<unsigned char *>(result.data()),
                          &resultLength) == 1;
  if (!ok) {
    // Only an allocation inside the digest library fails; the whole map still answers.
    restart();
    return EntityIdToLastModifiedMap(map).toEntityPageList(m_pageSize).checksum();
  }
  // The buffer has room for the largest digest; SHA-1 fills 20 bytes.
  result.truncate(qsizetype(resultLength));
  return result;
}

}  // namespace storage_cache_impl
