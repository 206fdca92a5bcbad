/*
 * Checks AttachmentCache against the SQLite storage beneath it, by how often it calls the
 * AttachmentDao and by whether its answers equal the database's. Each test gets a new cache over
 * the counting DAO, while database() reads and writes the same tables past both the counter and
 * the cache. The usual course is to warm the cache, reset the counts, repeat the reads and look at
 * the number of calls. Rows the cache has already read are changed through cache() alone, since a
 * write through database() does not pass it.
 */
#include <functional>

#include "LogCapture.h"
#include "MessageCacheFixture.h"
#include "impl/AttachmentCache.h"

using namespace storage_cache_test;
using storage_cache_impl::AttachmentCache;

namespace {

// Messages 1 and 2 in room 10, message 3 in room 11; attachments 1 and 2 on message 1.
class AttachmentCacheTest : public MessageCacheTest {
 protected:
  // The rows go in before the cache exists, so it starts empty. The reset drops whatever the
  // set-up counted, and every test begins at zero.
  void SetUp() override {
    MessageCacheTest::SetUp();
    store(messageOf(1, 1, 10));
    store(messageOf(2, 1, 10));
    store(messageOf(3, 2, 11));
    database()->insertAttachment(attachmentOf(1, 1, 10));
    database()->insertAttachment(attachmentOf(2, 1, 10));
    m_cache = std::make_unique<AttachmentCache>(counting().attachmentDao());
    counts().reset();
  }
  // Drops the cache while the storage whose DAO it was built over still stands.
  void TearDown() override { m_cache.reset(); }

  AttachmentCache &cache() { return *m_cache; }
  AttachmentDao *database() { return sqlite().attachmentDao(); }

  std::unique_ptr<AttachmentCache> m_cache;
};

}  // namespace

// Rooms 11 and 12 have no attachments here, so two of these reads also show that an empty answer
// is remembered and not asked for again.
TEST_F(AttachmentCacheTest, RepeatedReadsOfTheCachedMembersReachTheDatabaseOnce) {
  const struct {
    const char *name;
    std::function<void()> read;
  } reads[] = {
      {"attachment", [&] { cache().selectAttachmentByAttachmentId(2); }},
      {"by message", [&] { cache().selectAttachmentsByTextMessageId(1); }},
      {"by ids",
       [&] {
         cache().selectAttachmentsByAttachmentIds({1, 2});
       }},
      {"last-modified", [&] { cache().selectAttachmentIdToLastModifiedByRoomId(10); }},
      {"last-modified range",
       [&] {
         cache().selectAttachmentIdToLastModifiedByRoomIdAndRange(11, {1, 9});
       }},
      {"checksum", [&] { cache().selectAttachmentSummaryChecksumByRoomId(12, 4); }},
  };
  // The first read may reach the database; the reset then leaves just the two repeats to be
  // counted.
  for (const auto &read : reads) {
    SCOPED_TRACE(read.name);
    read.read();
    counts().reset();
    read.read();
    read.read();
    EXPECT_EQ(attachmentDaoCalls(), 0);
  }
  EXPECT_EQ(cache().selectAttachmentSummaryChecksumByRoomId(10, 1),
            database()->selectAttachmentSummaryChecksumByRoomId(10, 1));
}

TEST_F(AttachmentCacheTest, UnknownIdsAreReadInBatches) {
  QList<qint64> ids;
  // Only ids 1 and 2 exist. 10000 ids in ten calls make 1000 ids a call on average.
  for (qint64 id = 10000; id >= 1; --id) {
    ids.append(id);
  }
  const AttachmentSet found = cache().selectAttachmentsByAttachmentIds(ids);
  EXPECT_EQ(found, database()->selectAttachmentsByAttachmentIds({1, 2}));
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentsByAttachmentIds"), 10);
  EXPECT_EQ(attachmentDaoCalls(), 10);

  // Both rows found above are cached by now, so asking in the other order costs no call.
  counts().reset();
  EXPECT_EQ(cache().selectAttachmentsByAttachmentIds({2, 1}), found);
  EXPECT_EQ(attachmentDaoCalls(), 0);
}

TEST_F(AttachmentCacheTest, WritesDropWhatTheyTouchAndKeepTheAnswersCurrent) {
  cache().selectAttachmentsByTextMessageId(1);
  cache().selectAttachmentsByTextMessageId(2);
  cache().selectAttachmentIdToLastModifiedByRoomId(10);
  cache().selectAttachmentIdToLastModifiedByRoomId(11);
  cache().selectAttachmentSummaryChecksumByRoomId(10, 1);
  cache().selectAttachmentSummaryChecksumByRoomId(11, 1);

  // Attachment 3 joins message 2, whose cached empty list must go: the next read calls the DAO
  // once and finds {3}.
  cache().insertAttachment(attachmentOf(3, 2, 10));
  counts().reset();
  EXPECT_EQ(cache().selectAttachmentsByTextMessageId(2).attachmentIds(), (QList<qint64>{3}));
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentsByTextMessageId"), 1);
  EXPECT_EQ(cache().selectAttachmentIdToLastModifiedByRoomId(10).map().keys(),
            (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(cache().selectAttachmentSummaryChecksumByRoomId(10, 1),
            database()->selectAttachmentSummaryChecksumByRoomId(10, 1));

  // Moving attachment 1 to message 3 in room 11 drops the lists of messages 1 and 3.
  cache().selectAttachmentsByTextMessageId(3);
  // Message 3 was read just before, so that a stale list of it would show below as a missing call.
  counts().reset();
  cache().updateAttachment(attachmentOf(1, 3, 11, 3000));
  cache().selectAttachmentsByTextMessageId(2);
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentsByTextMessageId"), 0);
  EXPECT_EQ(cache().selectAttachmentsByTextMessageId(1),
            database()->selectAttachmentsByTextMessageId(1));
  EXPECT_EQ(cache().selectAttachmentsByTextMessageId(3),
            database()->selectAttachmentsByTextMessageId(3));
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentsByTextMessageId"), 2);
  for (const qint64 roomId : {10, 11}) {
    SCOPED_TRACE(roomId);
    EXPECT_EQ(cache().selectAttachmentIdToLastModifiedByRoomId(roomId),
              database()->selectAttachmentIdToLastModifiedByRoomId(roomId));
    EXPECT_EQ(cache().selectAttachmentSummaryChecksumByRoomId(roomId, 1),
              database()->selectAttachmentSummaryChecksumByRoomId(roomId, 1));
  }

  // Message 1 had attachments 1 and 2. With 1 moved away and 2 deleted it has none, and room 10 is
  // left with 3.
  cache().deleteAttachmentByAttachmentId(2);
  EXPECT_TRUE(cache().selectAttachmentByAttachmentId(2).isNull());
  EXPECT_TRUE(cache().selectAttachmentsByTextMessageId(1).isEmpty());
  EXPECT_EQ(cache().selectAttachmentIdToLastModifiedByRoomId(10).map().keys(), (QList<qint64>{3}));
}

TEST_F(AttachmentCacheTest, MissingRowsAreReportedOrIgnoredAsEachWriteSays) {
  test_support::LogCapture capture;
  cache().deleteAttachmentByAttachmentId(9);
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(counts().count("AttachmentDao::deleteAttachmentByAttachmentId"), 0);

  cache().updateAttachment(attachmentOf(9, 1, 10));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Attachment not found by attachmentId 9"});
  EXPECT_EQ(counts().count("AttachmentDao::updateAttachment"), 0);

  // Clears what the search for id 9 may have counted, as the last check wants no single-row reads.
  counts().reset();
  const AttachmentSet found = cache().selectAttachmentsByAttachmentIds({2, 9, 1, 2});
  EXPECT_EQ(found.attachmentIds(), (QList<qint64>{1, 2}));
  // The three ids the cache lacks are read in one statement.
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentsByAttachmentIds"), 1);
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentByAttachmentId"), 0);
}

TEST_F(AttachmentCacheTest, TheLeastRecentlyReadAttachmentGoesPastTheLimit) {
  // Must match the limit in the cache. With 1025 attachments read in order, the last one pushes
  // out 1, which was read longest ago.
  const qint64 limit = 1024;
  for (qint64 id = 3; id <= limit + 1; ++id) {
    database()->insertAttachment(attachmentOf(id, 2, 10));
  }
  for (qint64 id = 1; id <= limit + 1; ++id) {
    cache().selectAttachmentByAttachmentId(id);
  }
  counts().reset();
  cache().selectAttachmentByAttachmentId(limit + 1);
  cache().selectAttachmentByAttachmentId(2);
  EXPECT_EQ(attachmentDaoCalls(), 0);
  // Read last, since this miss stores 1 again and pushes out another; asked first, it would have
  // cost the cache attachment 2.
  cache().selectAttachmentByAttachmentId(1);
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentByAttachmentId"), 1);
}

TEST_F(AttachmentCacheTest, BulkDeletesEmptyEveryMemberFirst) {
  const QString empty = QStringLiteral(
      "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0, "
      "m_textMessageIdToAttachmentIdsMap.size()=0], m_attachmentIdToLastModifiedCache.size()=0, "
      "m_attachmentSummaryChecksumCache.size()=0]");
  EXPECT_EQ(cache().toString(), empty);
  // Room 11, message 3 and user 2 have no attachments, so no row is deleted and yet the whole
  // cache is emptied. Each round can therefore warm the same entries, and both rows are still
  // there at the end.
  const std::function<void()> bulkDeletes[] = {
      [&] { cache().deleteAttachmentsByRoomId(11); },
      [&] { cache().deleteAttachmentsByTextMessageId(3); },
      [&] { cache().deleteAttachmentsByUserId(2); },
  };
  for (const auto &bulkDelete : bulkDeletes) {
    cache().selectAttachmentsByTextMessageId(2);
    cache().selectAttachmentByAttachmentId(1);
    cache().selectAttachmentIdToLastModifiedByRoomId(10);
    cache().selectAttachmentSummaryChecksumByRoomId(10, 3);
    EXPECT_NE(cache().toString(), empty);
    bulkDelete();
    EXPECT_EQ(cache().toString(), empty);
  }
  EXPECT_EQ(cache().selectAttachmentIdsByUserId(1).list(), (QList<qint64>{1, 2}));
  EXPECT_EQ(cache().countAttachments(), 2);
}
