#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "UserSet.h"
#include "UserToRoomRelation.h"
#include "impl/Populator.h"

namespace initial_data_filler_impl {

// Makes the configured number of public rooms named from lines of text files, each with a
// random set of members and random relation flags.
class PublicRoomPopulator : public Populator {
  Q_OBJECT

 public:
  explicit PublicRoomPopulator(TestDataFillerContext *context);

  // The lines of the file that are not empty, as they are.
  static QStringList readNonEmptyLines(const QString &filePath);
  // Moderator, muted, pinned and archived, each with a chance of 0.2.
  static UserToRoomRelation withRandomRelationFlags(UserToRoomRelation relation);

 private slots:
  void createNextPublicRooms();

 private:
  void prepare() override;
  bool isComplete() const override;
  void createNextItem() override;
  void connectChunkSlot(GreenTimer *timer) override;

  // Without any name found there is nothing to name a room with, so no room is made.
  QStringList loadRoomNames() const;
  void createPublicRoom(const QString &name);
  QList<User> randomMembers() const;

  QStringList m_roomNames;
};

}  // namespace initial_data_filler_impl
