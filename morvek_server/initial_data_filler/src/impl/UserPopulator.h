#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "impl/Populator.h"

namespace initial_data_filler_impl {

// The source of one test user: a picture file named like Anna_Maria_Smith.jpg.
struct Character {
  bool m_isNull = true;
  QString m_userName;
  QString m_displayName;
  QString m_pictureFilePath;
};

// The character pictures below the directories, in an order shuffled once, handed out in
// turn and again from the start when they run out.
class CharacterList {
 public:
  explicit CharacterList(const QStringList &dirs);

  // The null character when there is no picture at all.
  Character next();

 private:
  QList<Character> m_characters;
  qsizetype m_nextIndex = 0;
};

// Makes the configured number of users from the characters, after an "admin" of its own;
// repeated names are numbered (anna, anna1, anna2).
class UserPopulator : public Populator {
  Q_OBJECT

 public:
  explicit UserPopulator(TestDataFillerContext *context);

 private slots:
  void createNextUsers();

 private:
  void prepare() override;
  bool isComplete() const override;
  void createNextItem() override;
  void connectChunkSlot(GreenTimer *timer) override;

  void createUser(const Character &character);

  CharacterList m_characterList;
  QHash<QString, qint32> m_nameCounts;
};

}  // namespace initial_data_filler_impl
