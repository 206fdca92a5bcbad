#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "impl/Populator.h"

namespace initial_data_filler_impl {

class TextSource;

// Writes the configured number of plain-text messages into the existing rooms, most into a
// few rooms, their times spread over the past year, with read marks, discussion threads and
// some issues.
class TextMessagePopulator : public Populator {
  Q_OBJECT

 public:
  explicit TextMessagePopulator(TestDataFillerContext *context);
  ~TextMessagePopulator() override;

 private slots:
  void createNextTextMessages();

 private:
  void prepare() override;
  bool isComplete() const override;
  void createNextItem() override;
  void connectChunkSlot(GreenTimer *timer) override;

  void createTextMessage(const QString &text);
  qint64 randomRoomId() const;
  QList<qint64> randomRoomMemberIds(qint64 roomId, qint64 minimum, qint64 maximum) const;
  // 0 when the message is to start a thread of its own.
  qint64 randomDiscussionParent(qint64 roomId);
  void rememberTopLevelTextMessage(qint64 roomId, qint64 textMessageId);

  qint32 m_textMessageCount = 0;
  QList<qint64> m_roomIds;
  QHash<qint64, QList<qint64>> m_recentTopLevelTextMessageIds;
  QHash<qint64, QList<qint64>> m_activeDiscussionIds;
  std::unique_ptr<TextSource> m_textSource;
};

}  // namespace initial_data_filler_impl
