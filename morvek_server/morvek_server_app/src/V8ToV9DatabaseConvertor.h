#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include "TextMessageProperties.h"
#include "TextMessageType.h"
#include "UserProperties.h"

// Turns the database file of the previous format in a storage directory into the current one,
// once, before the storage opens it. The caller holds the database's lock file, so no other
// server has either file open. The new file is written under a temporary name and takes its
// place only once the conversion committed: an interrupted or failed run leaves no new file,
// and the next start converts again.
class V8ToV9DatabaseConvertor {
 public:
  static const char *const v8DatabaseFileName;
  static const char *const v9DatabaseFileName;

  // True when nothing had to be done or the conversion succeeded; false, after logging why,
  // when it failed.
  bool tryToConvertIfNotExists(const QString &storageDirPath);

  static UserProperties userPropsFromSerializedProfileFields(const QByteArray &bytes);
  static void processSerializedTextMessageMetadata(const QByteArray &bytes,
                                                   TextMessageType *textMessageType,
                                                   TextMessageProperties *properties);
  static void processSerializedTextMessageMetadataProperties(const QByteArray &bytes,
                                                             TextMessageProperties *properties);

 private:
  void convert(const QString &v8Path, const QString &convertingPath);
  void createTables();
  void convertTables();
  void convertIdCounterTable();
  void convertRoomTable();
  void convertUserTable();
  void convertUserToRoomRelationTable();
  void convertUserPictureTable();
  void convertTextMessageTable();
  void convertAttachmentTable();
  void convertAttachmentDownloadTaskTable();
  void convertAttachmentUploadTaskTable();
  void convertLocalDataItemTable();
  void convertServerPropertyTable();
  void closeDatabases();

  QSqlDatabase m_v8Database;
  QSqlDatabase m_v9Database;
};
