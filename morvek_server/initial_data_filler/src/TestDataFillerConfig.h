#pragma once

#include <QString>
#include <QStringList>

// What the generated test data is made of: the source directories (absolute, below the
// configuration file's directory) and the counts. Read once from a JSON file; nothing is
// validated, so a stage takes negative counts or empty lists as they are.
class TestDataFillerConfig {
 public:
  // Ends the process (exit code 1) when the file cannot be read or is no JSON.
  static TestDataFillerConfig fromJsonConfigFile(const QString &path);

  const QStringList &charactersDirs() const { return m_charactersDirs; }
  const QStringList &publicRoomNamesDirs() const { return m_publicRoomNamesDirs; }
  const QStringList &textsDirs() const { return m_textsDirs; }
  const QStringList &attachmentsDirs() const { return m_attachmentsDirs; }
  qint32 totalNumberOfUsers() const { return m_totalNumberOfUsers; }
  qint32 minUsersInPublicRoom() const { return m_minUsersInPublicRoom; }
  qint32 maxUsersInPublicRoom() const { return m_maxUsersInPublicRoom; }
  qint32 numberOfPrivateRoomsPerUser() const { return m_numberOfPrivateRoomsPerUser; }
  qint32 totalNumberOfPublicRooms() const { return m_totalNumberOfPublicRooms; }
  qint32 totalNumberOfTextMessages() const { return m_totalNumberOfTextMessages; }
  qint32 totalNumberOfAttachments() const { return m_totalNumberOfAttachments; }

  QString toString() const;

 private:
  QStringList m_charactersDirs;
  QStringList m_publicRoomNamesDirs;
  QStringList m_textsDirs;
  QStringList m_attachmentsDirs;
  qint32 m_totalNumberOfUsers = 0;
  qint32 m_minUsersInPublicRoom = 0;
  qint32 m_maxUsersInPublicRoom = 0;
  qint32 m_numberOfPrivateRoomsPerUser = 0;
  qint32 m_totalNumberOfPublicRooms = 0;
  qint32 m_totalNumberOfTextMessages = 0;
  qint32 m_totalNumberOfAttachments = 0;
};
