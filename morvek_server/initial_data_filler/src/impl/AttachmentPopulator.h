#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "impl/Populator.h"

namespace initial_data_filler_impl {

// The files below the directories, handed out in walk order and again from the start.
class AttachmentFileList {
 public:
  struct Entry {
    QString m_fileName;
    QString m_absoluteFilePath;
    qint64 m_fileSize = 0;
  };

  explicit AttachmentFileList(const QStringList &dirs);

  // An empty entry when there is no file.
  Entry next();

 private:
  QList<Entry> m_entries;
  qsizetype m_nextIndex = 0;
};

// Attaches the configured number of files to random text messages, ready for download.
class AttachmentPopulator : public Populator {
  Q_OBJECT

 public:
  explicit AttachmentPopulator(TestDataFillerContext *context);

 private slots:
  void createNextAttachments();

 private:
  void prepare() override;
  bool isComplete() const override;
  void createNextItem() override;
  void connectChunkSlot(GreenTimer *timer) override;

  // -1 when no room holds a text message.
  qint64 randomTextMessageId();
  void createAttachment(qint64 textMessageId);

  AttachmentFileList m_attachmentFileList;
  QList<qint64> m_candidateRoomIds;
};

}  // namespace initial_data_filler_impl
