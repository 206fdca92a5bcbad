/*
 * Gives random text messages attachments made from files on disk. The constructor walks the
 * configured directories once, prepare() notes the rooms, and each timer chunk then calls
 * createNextItem(), which picks a message and attaches the next file to it. The text messages must
 * exist before this stage, since a room found without any is dropped from the candidates.
 */
#include "impl/AttachmentPopulator.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "FileTreeIterator.h"
#include "FileUtil.h"
#include "GreenTimer.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"
#include "impl/RandomPick.h"
#include "impl/TestDataFillerContext.h"

namespace initial_data_filler_impl {

// An entry with an empty file name marks the end of the walk. Directories are passed over, and the
// size is recorded now, while the contents are read later, when a file's turn comes.
AttachmentFileList::AttachmentFileList(const QStringList &dirs) {
  FileTreeIterator iterator(dirs);
  for (QFileInfo entry = iterator.next(); !entry.fileName().isEmpty(); entry = iterator.next()) {
    if (entry.isFile()) {
      m_entries.append(Entry{entry.fileName(), entry.absoluteFilePath(), entry.size()});
    }
  }
}

AttachmentFileList::Entry AttachmentFileList::next() {
  if (m_entries.isEmpty()) {
    return Entry();
  }
  const Entry entry = m_entries.at(m_nextIndex);
  // Wraps to the start: with 3 files the index runs 0, 1, 2, 0. The empty case has returned above,
  // so the modulus is not zero.
  m_nextIndex = (m_nextIndex + 1) % m_entries.size();
  return entry;
}

AttachmentPopulator::AttachmentPopulator(TestDataFillerContext *context)
    : Populator(context, Stage{"### Creating attachments...", 0, true}),
      m_attachmentFileList(config().attachmentsDirs()) {}

void AttachmentPopulator::prepare() {
  m_candidateRoomIds = engine()->roomEngine()->allRooms().roomIds();
  m_progressCounter =
      ProgressCounter(QStringLiteral("attachments"), config().totalNumberOfAttachments());
}

bool AttachmentPopulator::isComplete() const {
  // Counts attempts, not stored attachments: createNextChunk() increments after each item, even
  // one that returned early. The stage therefore ends also when no message or file can be used. A
  // total of 0 or less is complete at once.
  return m_progressCounter.count() >= config().totalNumberOfAttachments();
}

void AttachmentPopulator::createNextItem() { createAttachment(randomTextMessageId()); }

void AttachmentPopulator::connectChunkSlot(GreenTimer *timer) {
  connect(timer, &GreenTimer::timeout, this, &AttachmentPopulator::createNextAttachments);
}

void AttachmentPopulator::createNextAttachments() { createNextChunk(); }

// Draws a room, then one of its messages. A room without messages is removed, so the candidates
// shrink with each miss and the loop ends. Removed rooms are not tried again in this stage, even
// if a message arrives there later.
qint64 AttachmentPopulator::randomTextMessageId() {
  while (!m_candidateRoomIds.isEmpty()) {
    const qsizetype index = randomBelow(m_candidateRoomIds.size());
    const QList<qint64> textMessageIds =
        engine()
            ->textMessageEngine()
            ->textMessageIdToLastModifiedByRoomId(m_candidateRoomIds.at(index))
            .map()
            .keys();
    if (!textMessageIds.isEmpty()) {
      return textMessageIds.at(randomBelow(textMessageIds.size()));
    }
    m_candidateRoomIds.removeAt(index);
  }
  qCritical() << "No rooms containing text messages";
  return -1;
}

void AttachmentPopulator::createAttachment(qint64 textMessageId) {
  if (textMessageId == -1) {
    return;
  }
  const AttachmentFileList::Entry entry = m_attachmentFileList.next();
  QByteArray bytes;
  if (!FileUtil::readAll(entry.m_absoluteFilePath, &bytes)) {
    qCritical() << "Cannot read file:" << entry.m_absoluteFilePath;
    return;
  }
  AttachmentEngine *attachmentEngine = engine()->attachmentEngine();
  const Attachment created =
      attachmentEngine->createAttachment(textMessageId, entry.m_fileName, entry.m_fileSize);
  // Without a record there is no id to store the bytes under, so the file is skipped; the list has
  // already moved on to the next one.
  if (created.isNull()) {
    return;
  }
  // The file first: an attachment is ready only once its bytes are stored.
  if (!createAttachmentFileStorage(m_context->server())
           ->writeAttachmentFile(created.attachmentId(), bytes)) {
    qCritical() << "Cannot write the file of attachment" << created.attachmentId();
    return;
  }
  // Replaces the record under the same id, keeping its message, room, name, size and creation
  // time. New are the state, the SHA-1 of the bytes just written and the modification time.
  attachmentEngine->updateAttachment(
      Attachment(created.attachmentId(), created.textMessageId(), created.roomId(),
                 AttachmentState::ReadyForDownloadFromServerToClient, created.fileName(),
                 created.fileSize(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1),
                 created.properties(), created.createdUtcMillis(), currentUtcMillis()));
}

}  // namespace initial_data_filler_impl
