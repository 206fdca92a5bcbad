/*
 * Pins the stored bytes, text form and comparison of attachments, and the ordering of
 * AttachmentSet. The helpers build attachments that differ only in id, file name or room, and
 * reduce a set to its ids in iteration order. Log captures prove that unreadable property bytes
 * are accepted silently.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "ArgMap.h"
#include "Attachment.h"
#include "AttachmentSet.h"
#include "LogCapture.h"

namespace {

using test_support::LogCapture;

Attachment attachment(qint64 id, const QString &fileName = QStringLiteral("a.txt"),
                      qint64 roomId = 3) {
  // The explicit length 2 fixes the checksum at the bytes 0a ff, which the text form below prints
  // as "0aff".
  return Attachment(id, 20, roomId, AttachmentState::ReadyForDownloadFromServerToClient, fileName,
                    1234, QByteArray("\x0a\xff", 2), AttachmentProperties(true), 100, 200);
}

QList<qint64> idsOf(const AttachmentSet &set) {
  QList<qint64> ids;
  for (const Attachment &a : set) {
    ids.append(a.attachmentId());
  }
  return ids;
}

TEST(AttachmentPropertiesTest, Blob) {
  // A literal blob, not a round trip, so a change of the stored format fails here even if reader
  // and writer change together.
  EXPECT_EQ(AttachmentProperties(true).toByteArray(), QByteArray::fromHex("04010018020000000101"));
  EXPECT_TRUE(
      AttachmentProperties::fromByteArray(AttachmentProperties(true).toByteArray()).hasThumbnail());
  EXPECT_FALSE(
      AttachmentProperties::fromByteArray(AttachmentProperties().toByteArray()).hasThumbnail());

  // Key 1 with an Int8 in it: a readable map whose value has the wrong type must count as no
  // thumbnail, just like empty or junk bytes.
  ArgMap wrongType;
  wrongType.insertInt8(1, 1);
  LogCapture capture;
  for (const QByteArray &bytes : {QByteArray(), QByteArray("junk"), wrongType.toByteArray()}) {
    EXPECT_FALSE(AttachmentProperties::fromByteArray(bytes).hasThumbnail());
  }
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(AttachmentProperties(true).toString(),
            QStringLiteral("AttachmentProperties[m_hasThumbnail=true]"));
}

TEST(AttachmentTest, NullStateIdsAndText) {
  const Attachment null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.attachmentState(), AttachmentState::UploadFromClientToServerInProgress);
  EXPECT_FALSE(null.properties().hasThumbnail());
  EXPECT_EQ(null.toString(), QStringLiteral("Attachment[Null]"));

  const Attachment a = attachment(7);
  // Shares only the ids 7, 20 and 3 with the attachment above, so hasSameIds must hold while ==
  // fails. The last check changes the room alone, which is enough to break hasSameIds.
  const Attachment other(7, 20, 3, AttachmentState::Initial, QStringLiteral("b"), 1, QByteArray(),
                         AttachmentProperties(), 1, 2);
  EXPECT_TRUE(a.hasSameIds(other));
  EXPECT_FALSE(a == other);
  EXPECT_FALSE(a.hasSameIds(attachment(7, QStringLiteral("a.txt"), 4)));

  // Changing the copy must leave the original at 200.
  Attachment stamped = a;
  stamped.setLastModifiedUtcMillis(999);
  EXPECT_EQ(stamped.lastModifiedUtcMillis(), 999);
  EXPECT_EQ(a.lastModifiedUtcMillis(), 200);

  EXPECT_EQ(a.toString(),
            QStringLiteral("Attachment[m_attachmentId=7, m_textMessageId=20, m_roomId=3, "
                           "m_attachmentState.name()=ReadyForDownloadFromServerToClient, "
                           "m_fileName=a.txt, m_fileSize=1234, "
                           "QString(m_fileChecksum.toHex())=0aff, "
                           "m_properties=AttachmentProperties[m_hasThumbnail=true], "
                           "m_createdUtcMillis=100, m_lastModifiedUtcMillis=200]"));
  // An empty checksum prints as nothing between '=' and the comma.
  EXPECT_TRUE(other.toString().contains(QStringLiteral(", QString(m_fileChecksum.toHex())=, ")));
}

TEST(AttachmentSetTest, KeepsAscendingIdsAndTheFirstOfRepeatedIds) {
  struct Case {
    const char *name;
    QList<qint64> ids;
    QList<qint64> expectedIds;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"repeat", {7, 3, 7}, {3, 7}},
      {"many repeats", {2, 1, 2, 1, 2}, {1, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QList<Attachment> list;
    AttachmentSet inserted;
    for (qsizetype i = 0; i < c.ids.size(); ++i) {
      // The file name is the position in the input, which shows the survivor of a repeated id. For
      // {7, 3, 7} the built set holds 7 with name "0", the inserted one 7 with name "2".
      list.append(attachment(c.ids.at(i), QString::number(i)));
      inserted.insert(list.last());
    }
    const AttachmentSet built(list);
    EXPECT_EQ(idsOf(built), c.expectedIds);
    EXPECT_EQ(built.attachmentIds(), c.expectedIds);
    EXPECT_EQ(idsOf(inserted), c.expectedIds);
    // The list constructor keeps the first of each id; insert keeps the last.
    for (const Attachment &a : built) {
      EXPECT_EQ(a.fileName(), QString::number(c.ids.indexOf(a.attachmentId())));
    }
    for (const Attachment &a : inserted) {
      EXPECT_EQ(a.fileName(), QString::number(c.ids.lastIndexOf(a.attachmentId())));
    }
  }

  AttachmentSet set(QList<Attachment>{attachment(5), attachment(1)});
  // Merging a set follows the rule of single inserts: the incoming 5 replaces the present one,
  // which then stands at index 2 after 1 and 3.
  set.insert(AttachmentSet(QList<Attachment>{attachment(3), attachment(5, QStringLiteral("new"))}));
  EXPECT_EQ(idsOf(set), (QList<qint64>{1, 3, 5}));
  EXPECT_EQ(set.at(2).fileName(), QStringLiteral("new"));
  // Inserting a set into itself must neither repeat nor lose elements.
  set.insert(set);
  EXPECT_EQ(idsOf(set), (QList<qint64>{1, 3, 5}));
}

}  // namespace
