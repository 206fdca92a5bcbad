#pragma once

#include <QList>
#include <QPair>
#include <QSet>

#include "impl/Populator.h"

namespace initial_data_filler_impl {

// Connects random pairs of users by private rooms, about the configured number per user.
class PrivateRoomPopulator : public Populator {
  Q_OBJECT

 public:
  explicit PrivateRoomPopulator(TestDataFillerContext *context);

  // Distinct pairs, smaller id first: min(n(n-1)/2, n*roomsPerUser/2) of them.
  static QSet<QPair<qint64, qint64>> randomUserIdPairs(const QList<qint64> &userIds,
                                                       qint32 roomsPerUser);

 private slots:
  void createNextPrivateRooms();

 private:
  void prepare() override;
  bool isComplete() const override;
  void createNextItem() override;
  void connectChunkSlot(GreenTimer *timer) override;

  QList<QPair<qint64, qint64>> m_pairs;
};

}  // namespace initial_data_filler_impl
