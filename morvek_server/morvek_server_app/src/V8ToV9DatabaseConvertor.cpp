/*
 * Carries a version 8 SQLite database over into a new version 9 file and leaves the old one
 * untouched. The entry point decides whether there is work; then both files are opened, the tables
 * are created and filled in one transaction, and the finished file is renamed into place last. The
 * tables share one streaming copy, each with its own row mapping, and serialized blobs are decoded
 * and rebuilt as property objects. SQL errors are thrown as QSqlError and end the whole
 * conversion, while a damaged blob costs a warning and the part it held.
 */
#include "V8ToV9DatabaseConvertor.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QtEndian>
#include <functional>

#include "ArgList.h"
#include "AttachmentProperties.h"
#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageReadTimestamps.h"
#include "UserToRoomRelationProperties.h"
#include "impl/SdNotify.h"

// Which of these two files exists in the storage directory decides whether a conversion runs, so
// the names must match those of the real databases.
const char *const V8ToV9DatabaseConvertor::v8DatabaseFileName = "morvek_server_database_v8.db";
const char *const V8ToV9DatabaseConvertor::v9DatabaseFileName = "morvek_server_database_v9.db";

namespace {

// The work is done under this suffix, so a file under the final name is a complete one.
const QString kConvertingSuffix = QStringLiteral(".converting");

// The progress of one table's copy.
class LogTableCvt {
 public:
  // Logs the beginning and starts the clock. The closing line needs a call to end() rather than a
  // destructor, so a copy that throws does not claim to be done.
  explicit LogTableCvt(const QString &tableName) : m_tableName(tableName) {
    qDebug().noquote() << QStringLiteral("    Converting ") + m_tableName +
                              QStringLiteral(" table...");
    m_timer.start();
  }

  void end() const {
    qDebug().noquote() << QStringLiteral("    Done converting ") + m_tableName +
                              QStringLiteral(" table. (") + QString::number(m_timer.elapsed()) +
                              QStringLiteral(" ms)");
  }

 private:
  QString m_tableName;
  QElapsedTimer m_timer;
};

// The storage layer's own definitions, so that it finds the tables it would have made.
const char *const kCreateTableStatements[] = {
    "CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID "
    "INTEGER)",
    "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, "
    "ROOM_NAME TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT "
    "NULL, PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT "
    "NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
    "INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID "
    "INTEGER NOT NULL, PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) "
    "REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))",
    "CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, "
    "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER "
    "NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))",
    "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID "
    "INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, "
    "TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE INTEGER NOT NULL, TEXT_MESSAGE_TEXT "
    "TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
    "INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
    "REFERENCES ROOM (ROOM_ID))",
    "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID "
    "INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME "
    "TEXT, FILE_SIZE INTEGER NOT NULL, FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS "
    "INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (TEXT_MESSAGE_ID) "
    "REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM "
    "(ROOM_ID))",
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
    "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
    "ATTACHMENT (ATTACHMENT_ID))",
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, "
    "FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES "
    "ATTACHMENT (ATTACHMENT_ID))",
    "CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, "
    "DATA_TYPE INTEGER NOT NULL, DATA BLOB)",
    "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)",
};

qint64 elapsedOf(const QElapsedTimer &timer) { return timer.elapsed(); }

// Runs a statement that returns no rows. Throwing the QSqlError itself lets
// tryToConvertIfNotExists() log the text of the database driver.
void exec(const QSqlDatabase &database, const QString &statement) {
  QSqlQuery query(database);
  if (!query.exec(statement)) {
    throw query.lastError();
  }
}

// Test seam: MORVEK_TEST_CONVERSION_ROW_DELAY_MILLIS slows every row down by that much, so
// that a small file takes as long as a large one.
void delayRowForTest() {
  // Read once, at the first row. An unset or non-numeric variable gives 0, which means no delay.
  static const int delayMillis =
      qEnvironmentVariableIntValue("MORVEK_TEST_CONVERSION_ROW_DELAY_MILLIS");
  if (delayMillis > 0) {
    QThread::msleep(static_cast<unsigned long>(delayMillis));
  }
}

using RowMapper = std::function<QVariantList(const QSqlQuery &row)>;

// Streams the rows of the SELECT into one INSERT prepared once, row by row.
void copyTable(const QSqlDatabase &from, const QSqlDatabase &to, const QString &table,
               const QString &select, int insertColumnCount, const RowMapper &mapRow) {
  // The mapper must return exactly insertColumnCount values, in the column order of the CREATE
  // TABLE statement, because the INSERT names no columns. SQLite refuses the statement when the
  // count differs from that of the table.
  const LogTableCvt log(table);
  QSqlQuery source(from);
  // Has to be set before exec(). It keeps QSqlQuery from caching rows already passed, so memory
  // use does not grow with the table.
  source.setForwardOnly(true);
  if (!source.exec(select)) {
    throw source.lastError();
  }
  // For a count of 3 the statement ends in "VALUES (?,?,?)".
  QStringList placeholders;
  for (int i = 0; i < insertColumnCount; ++i) {
    placeholders.append(QStringLiteral("?"));
  }
  QSqlQuery insert(to);
  if (!insert.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (") +
                      placeholders.join(QLatin1Char(',')) + QLatin1Char(')'))) {
    throw insert.lastError();
  }
  for (;;) {
    // next() returns false both at the end and on a read error. The error is looked at first, or a
    // table cut short by a damaged page would pass for complete and be committed.
    const bool hasRow = source.next();
    if (source.lastError().isValid()) {
      throw source.lastError();
    }
    if (!hasRow) {
      break;
    }
    // Called for each row, so that progress is reported within a long table and not just between
    // tables.
    morvek_server_app_impl::notifyStartProgress();
    delayRowForTest();
    const QVariantList values = mapRow(source);
    for (int i = 0; i < values.size(); ++i) {
      // Positions count from 0 and follow the placeholders. All of them are bound anew for each
      // row, so nothing is left over from the row before.
      insert.bindValue(i, values.at(i));
    }
    if (!insert.exec()) {
      throw insert.lastError();
    }
  }
  log.end();
}

// The same columns in the same order.
QVariantList sameColumns(const QSqlQuery &row, int count) {
  // Suits tables whose columns did not change, and the unchanged leading columns of others. A NULL
  // stays a null QVariant and is stored as NULL again.
  QVariantList values;
  for (int i = 0; i < count; ++i) {
    values.append(row.value(i));
  }
  return values;
}

// Both bounds are inclusive. A day outside them leaves the date of birth unset instead of reaching
// QDate.
bool isValidJulianDay(qint64 day) { return day >= -784350574879LL && day <= 784354017364LL; }

}  // namespace

// True means that the caller may go on: the conversion succeeded or there was nothing to convert.
// False means that it failed; the old database is still there, so the next start tries again.
bool V8ToV9DatabaseConvertor::tryToConvertIfNotExists(const QString &storageDirPath) {
  const QDir storageDir(storageDirPath);
  if (!storageDir.exists()) {
    return true;
  }
  const QString v8Path = storageDir.absoluteFilePath(QLatin1String(v8DatabaseFileName));
  const QString v9Path = storageDir.absoluteFilePath(QLatin1String(v9DatabaseFileName));
  const QString convertingPath = v9Path + kConvertingSuffix;
  // What an interrupted conversion left; the lock our caller holds says nobody else uses it.
  QFile::remove(convertingPath);
  // An existing new database is never overwritten, even if the old one is still beside it. That
  // also makes repeated starts cheap, as the old file is not deleted after a conversion.
  if (!QFileInfo::exists(v8Path) || QFileInfo::exists(v9Path)) {
    return true;
  }
  try {
    convert(v8Path, convertingPath);
  } catch (const QSqlError &error) {
    qCritical() << "Database conversion failed:" << error.text();
    // The connections are closed before the file is deleted. The open transaction needs no
    // rollback, since its file goes away as a whole.
    closeDatabases();
    QFile::remove(convertingPath);
    return false;
  } catch (...) {
    // Catches what is not a QSqlError, such as a failed allocation, so that no exception leaves
    // this method and the cleanup is the same.
    qCritical() << "Database conversion failed:"
                << "unspecified error";
    closeDatabases();
    QFile::remove(convertingPath);
    return false;
  }
  // A log left beside a database that is gone would be replayed into the new file.
  QFile::remove(v9Path + QStringLiteral("-wal"));
  QFile::remove(v9Path + QStringLiteral("-shm"));
  // Both files are in the same directory, so this is a plain rename without copying.
  // QFile::rename() does not replace an existing target, which the check above has ruled out.
  if (!QFile::rename(convertingPath, v9Path)) {
    qCritical() << "Database conversion failed:"
                << "cannot rename" << convertingPath << "to" << v9Path;
    QFile::remove(convertingPath);
    return false;
  }
  return true;
}

// Throws on the first SQL error and leaves the connections open then; the caller closes them and
// removes the partial file.
void V8ToV9DatabaseConvertor::convert(const QString &v8Path, const QString &convertingPath) {
  qDebug() << "Start converting database from v8 to v9...";
  QElapsedTimer timer;
  timer.start();
  // The file path doubles as the connection name. The two paths differ, so the connections stay
  // apart from each other and from the default connection.
  m_v8Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), v8Path);
  m_v8Database.setDatabaseName(v8Path);
  // The previous file stays exactly as it was.
  m_v8Database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  if (!m_v8Database.open()) {
    throw m_v8Database.lastError();
  }
  m_v9Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), convertingPath);
  m_v9Database.setDatabaseName(convertingPath);
  if (!m_v9Database.open()) {
    throw m_v9Database.lastError();
  }
  exec(m_v9Database, QStringLiteral("PRAGMA foreign_keys = ON"));
  // One transaction for everything spares a disk sync for each row, and the created tables belong
  // to it too.
  exec(m_v9Database, QStringLiteral("BEGIN TRANSACTION"));
  createTables();
  convertTables();
  exec(m_v9Database, QStringLiteral("COMMIT"));
  // Closed here so that SQLite has let go of the file when the caller renames it.
  closeDatabases();
  qDebug().noquote() << QStringLiteral("Done converting database. (%1 ms)").arg(elapsedOf(timer));
}

void V8ToV9DatabaseConvertor::createTables() {
  qDebug().noquote() << "  Creating tables...";
  QElapsedTimer timer;
  timer.start();
  for (const char *statement : kCreateTableStatements) {
    exec(m_v9Database, QLatin1String(statement));
  }
  qDebug().noquote() << QStringLiteral("  Done creating tables. (%1 ms)").arg(elapsedOf(timer));
}

void V8ToV9DatabaseConvertor::convertTables() {
  qDebug().noquote() << "  Converting tables...";
  QElapsedTimer timer;
  timer.start();
  // Parents before the rows that refer to them.
  convertIdCounterTable();
  // Rooms and users come before relations, pictures and messages, messages before attachments, and
  // attachments before their tasks. The parent of a message has no foreign key, so the order among
  // messages does not matter.
  convertRoomTable();
  convertUserTable();
  convertUserToRoomRelationTable();
  convertUserPictureTable();
  convertTextMessageTable();
  convertAttachmentTable();
  convertAttachmentDownloadTaskTable();
  convertAttachmentUploadTaskTable();
  convertLocalDataItemTable();
  convertServerPropertyTable();
  qDebug().noquote() << QStringLiteral("  Done converting tables. (%1 ms)").arg(elapsedOf(timer));
}

// The counters can be taken over as they are because the copied rows keep their ids.
void V8ToV9DatabaseConvertor::convertIdCounterTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("ID_COUNTER"),
            QStringLiteral("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER"), 2,
            [](const QSqlQuery &row) { return sameColumns(row, 2); });
}

void V8ToV9DatabaseConvertor::convertRoomTable() {
  copyTable(
      m_v8Database, m_v9Database, QStringLiteral("ROOM"),
      QStringLiteral("SELECT ROOM_ID, ROOM_TYPE, ROOM_NAME, LAST_MODIFIED_UTC_MILLIS FROM ROOM"), 6,
      [](const QSqlQuery &row) {
        // The old table has a single timestamp, which fills both the creation and the modification
        // column. The properties start out empty.
        return QVariantList{row.value(0), row.value(1), row.value(2),
                            QByteArray(), row.value(3), row.value(3)};
      });
}

void V8ToV9DatabaseConvertor::convertUserTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("USER"),
            QStringLiteral("SELECT USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, "
                           "USER_ROLES, PROFILE_FIELDS, LAST_MODIFIED_UTC_MILLIS FROM USER"),
            8, [](const QSqlQuery &row) {
              // Bit 0 of the role bits marks an administrator: roles 3 give 1 and roles 2 give 0.
              // The other bits are not carried over.
              const bool isAdmin = (row.value(4).toLongLong() & 1) != 0;
              return QVariantList{
                  row.value(0),
                  row.value(1),
                  row.value(2),
                  row.value(3),
                  isAdmin ? 1 : 0,
                  userPropsFromSerializedProfileFields(row.value(5).toByteArray()).toByteArray(),
                  row.value(6),
                  row.value(6)};
            });
}

void V8ToV9DatabaseConvertor::convertUserToRoomRelationTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("USER_TO_ROOM_RELATION"),
            QStringLiteral("SELECT USER_ID, ROOM_ID, STATE FROM USER_TO_ROOM_RELATION"), 3,
            [](const QSqlQuery &row) {
              // Each flag has its own bit. A state of 5 is 4 + 1, so the relation is moderator and
              // pinned, but neither archived nor muted.
              const qint64 state = row.value(2).toLongLong();
              UserToRoomRelationProperties properties;
              properties.setIsModerator((state & 1) != 0);
              properties.setIsArchived((state & 2) != 0);
              properties.setIsPinned((state & 4) != 0);
              properties.setIsNotificationsMuted((state & 8) != 0);
              return QVariantList{row.value(0), row.value(1), properties.toByteArray()};
            });
}

void V8ToV9DatabaseConvertor::convertUserPictureTable() {
  copyTable(
      m_v8Database, m_v9Database, QStringLiteral("USER_PICTURE"),
      QStringLiteral("SELECT USER_ID, USER_PICTURE_DATA, LAST_MODIFIED_UTC_MILLIS FROM "
                     "USER_PICTURE"),
      5, [](const QSqlQuery &row) {
        // A picture's properties have no fields: their stored form is empty.
        return QVariantList{row.value(0), row.value(1), QByteArray(), row.value(2), row.value(2)};
      });
}

void V8ToV9DatabaseConvertor::convertTextMessageTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("TEXT_MESSAGE"),
            QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
                           "CONTENT_TYPE, CONTENT, PRIORITY, METADATA, CREATED_UTC_MILLIS, "
                           "LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE"),
            10, [](const QSqlQuery &row) {
              const qint64 contentType = row.value(4).toLongLong();
              // Content types 2 to 4 have the same numbers as markup types. Any other value, 1 or
              // 7 for instance, becomes plain text.
              const TextMarkupType markup =
                  contentType >= 2 && contentType <= 4
                      ? TextMarkupType::fromInt(static_cast<int>(contentType))
                      : TextMarkupType(TextMarkupType::TextPlain);
              // These are the defaults for a message whose metadata is unreadable or lacks the
              // entry. The priority comes from its own column, and the metadata then adds to the
              // same object.
              TextMessageType type = TextMessageType::Regular;
              TextMessageProperties properties;
              properties.setPriority(TextMessagePriority::fromInt(row.value(6).toInt()));
              processSerializedTextMessageMetadata(row.value(7).toByteArray(), &type, &properties);
              return QVariantList{row.value(0),
                                  row.value(1),
                                  row.value(2),
                                  row.value(3),
                                  static_cast<int>(type.toInt()),
                                  static_cast<int>(markup.toInt()),
                                  QString::fromUtf8(row.value(5).toByteArray()),
                                  properties.toByteArray(),
                                  row.value(8),
                                  row.value(9)};
            });
}

void V8ToV9DatabaseConvertor::convertAttachmentTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("ATTACHMENT"),
            QStringLiteral("SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, "
                           "FILE_NAME, FILE_SIZE, FILE_CHECKSUM, FILE_METADATA, HAS_THUMBNAIL, "
                           "LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT"),
            10, [](const QSqlQuery &row) {
              // Columns 0 to 6 are unchanged. One value for the properties, built from the
              // thumbnail flag in column 8, and the timestamp of column 9 taken twice make up the
              // 10 columns.
              QVariantList values = sameColumns(row, 7);
              values.append(AttachmentProperties(row.value(8).toLongLong() != 0).toByteArray());
              values.append(row.value(9));
              values.append(row.value(9));
              return values;
            });
}

void V8ToV9DatabaseConvertor::convertAttachmentDownloadTaskTable() {
  copyTable(
      m_v8Database, m_v9Database, QStringLiteral("ATTACHMENT_DOWNLOAD_TASK"),
      QStringLiteral("SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_DOWNLOAD_TASK"),
      3, [](const QSqlQuery &row) { return sameColumns(row, 3); });
}

void V8ToV9DatabaseConvertor::convertAttachmentUploadTaskTable() {
  copyTable(
      m_v8Database, m_v9Database, QStringLiteral("ATTACHMENT_UPLOAD_TASK"),
      QStringLiteral("SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_UPLOAD_TASK"), 3,
      [](const QSqlQuery &row) { return sameColumns(row, 3); });
}

void V8ToV9DatabaseConvertor::convertLocalDataItemTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("LOCAL_DATA_ITEM"),
            QStringLiteral("SELECT LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA FROM LOCAL_DATA_ITEM"), 3,
            [](const QSqlQuery &row) { return sameColumns(row, 3); });
}

void V8ToV9DatabaseConvertor::convertServerPropertyTable() {
  copyTable(m_v8Database, m_v9Database, QStringLiteral("SERVER_PROPERTY"),
            QStringLiteral("SELECT TYPE, DATA FROM SERVER_PROPERTY"), 2,
            [](const QSqlQuery &row) { return sameColumns(row, 2); });
}

// Works in any state: a connection that was never opened has an empty name and is skipped, so this
// can follow a failure at any point in convert().
void V8ToV9DatabaseConvertor::closeDatabases() {
  for (QSqlDatabase *database : {&m_v8Database, &m_v9Database}) {
    // The name is saved before the member is reset. removeDatabase() expects that no QSqlDatabase
    // object still uses the connection, hence the reset before it; the queries are gone by then,
    // as they are local to the functions that ran them.
    const QString name = database->connectionName();
    database->close();
    *database = QSqlDatabase();
    if (!name.isEmpty()) {
      QSqlDatabase::removeDatabase(name);
    }
  }
}

// The blob is a list of fields, each itself a serialized list with the type at index 0 and the
// value at index 1. A bad field is skipped with a warning and the others are kept. If a type
// occurs twice, the last valid text or list wins.
UserProperties V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(
    const QByteArray &bytes) {
  ArgList fields;
  if (!ArgList::fromByteArray(bytes, &fields)) {
    qWarning() << "Invalid serialized profile fields data";
    return UserProperties();
  }
  // Sized so that the type serves directly as the index: 9 is the last text and 13 the last list.
  QString texts[10];  // by field type 1..9; index 6 unused
  // -1 stands for no date of birth.
  qint64 dateOfBirthDay = -1;
  QStringList lists[14];  // by field type 10..13
  for (qsizetype i = 0; i < fields.count(); ++i) {
    QByteArray fieldBytes;
    if (!fields.getByteArray(i, &fieldBytes)) {
      qWarning() << "Serialized profile field at" << i << "has incorrect type";
      continue;
    }
    ArgList field;
    if (!ArgList::fromByteArray(fieldBytes, &field)) {
      qWarning() << "Failed to deserialize profile field at" << i;
      continue;
    }
    qint16 type = 0;
    // This range check also protects the array accesses below.
    if (!field.getInt16(0, &type) || type < 1 || type > 13) {
      qWarning() << "Invalid type of profile field at" << i;
      continue;
    }
    bool isValid = false;
    // The type decides how the value is read: 6 is a day number, 10 to 13 are string lists, the
    // rest single strings.
    if (type == 6) {
      isValid = field.getInt64(1, &dateOfBirthDay);
    } else if (type >= 10) {
      QStringList value;
      isValid = field.getStringList(1, &value);
      if (isValid) {
        lists[type] = value;
      }
    } else {
      QString value;
      isValid = field.getString(1, &value);
      if (isValid) {
        texts[type] = value;
      }
    }
    if (!isValid) {
      qWarning() << "Invalid value of profile field at" << i;
    }
  }
  UserProperties properties;
  properties.m_title = texts[1];
  properties.m_firstName = texts[2];
  properties.m_middleName = texts[3];
  properties.m_lastName = texts[4];
  properties.m_nickname = texts[5];
  if (dateOfBirthDay != -1 && isValidJulianDay(dateOfBirthDay)) {
    properties.m_dateOfBirth = QDate::fromJulianDay(dateOfBirthDay);
  }
  properties.m_jobTitle = texts[7];
  properties.m_jobDepartment = texts[8];
  properties.m_jobDescription = texts[9];
  properties.m_phoneNumbers = lists[10];
  properties.m_socialProfileUrls = lists[12];
  properties.m_postalAddresses = lists[13];
  // The new format has one email address where the old one had a list, so the first is taken; an
  // empty list gives an empty address.
  properties.setEmailAddress(lists[11].isEmpty() ? QString() : lists[11].first());
  return properties;
}

// Fills in what it can read and leaves the rest of the outputs as the caller set them, so the
// caller must initialise both.
void V8ToV9DatabaseConvertor::processSerializedTextMessageMetadata(
    const QByteArray &bytes, TextMessageType *textMessageType, TextMessageProperties *properties) {
  ArgList metadata;
  if (!ArgList::fromByteArray(bytes, &metadata)) {
    qWarning() << "Incorrect serialized message metadata data";
    return;
  }
  // Keys and values alternate in one flat list: with two entries the keys are at 0 and 2 and the
  // values at 1 and 3. A bad key skips its value too, because continue still advances by 2.
  for (qsizetype k = 0; k < metadata.count(); k += 2) {
    qint8 key = 0;
    if (!metadata.getInt8(k, &key) || key < 1 || key > 6) {
      qWarning() << "Incorrect metadata type at" << k;
      continue;
    }
    bool isValid = false;
    switch (key) {
      case 1: {
        qint16 value = 0;
        isValid = metadata.getInt16(k + 1, &value);
        if (isValid) {
          *textMessageType = TextMessageType::fromInt(value);
        }
        break;
      }
      case 2: {
        QByteArray value;
        isValid = metadata.getByteArray(k + 1, &value);
        const DateTimeDuration duration =
            isValid ? DateTimeDuration::fromByteArray(value) : DateTimeDuration();
        // A null duration is left out without a warning, since the value had the right type.
        if (!duration.isNull()) {
          properties->setDateTimeDuration(duration);
        }
        break;
      }
      case 3:
      case 4: {
        qint8 value = 0;
        isValid = metadata.getInt8(k + 1, &value);
        if (isValid && key == 3) {
          properties->setIssueStatus(IssueStatus::fromInt(value));
        } else if (isValid) {
          properties->setIssueType(IssueType::fromInt(value));
        }
        break;
      }
      case 5: {
        qint64 value = 0;
        isValid = metadata.getInt64(k + 1, &value);
        if (isValid) {
          // The old format holds a single assignee, which becomes a list of one.
          properties->setIssueAssignees({value});
        }
        break;
      }
      // Just key 6 gets here, as the check above limits keys to 1 to 6. Its value is a nested list
      // of further properties.
      default: {
        QByteArray value;
        isValid = metadata.getByteArray(k + 1, &value);
        if (isValid) {
          processSerializedTextMessageMetadataProperties(value, properties);
        }
        break;
      }
    }
    if (!isValid) {
      qWarning() << "Incorrect metadata value type at" << k + 1;
    }
  }
}

// Reads the same alternating layout as the metadata, but with 16-bit keys and byte arrays as
// values. An unreadable blob leaves the properties unchanged.
void V8ToV9DatabaseConvertor::processSerializedTextMessageMetadataProperties(
    const QByteArray &bytes, TextMessageProperties *properties) {
  ArgList metadataProperties;
  if (!ArgList::fromByteArray(bytes, &metadataProperties)) {
    qWarning() << "Incorrect metadata properties data";
    return;
  }
  for (qsizetype k = 0; k < metadataProperties.count(); k += 2) {
    qint16 key = 0;
    // Key 3 is accepted as known, so it causes no warning, but nothing is stored for it.
    if (!metadataProperties.getInt16(k, &key) || key < 1 || key > 3) {
      qWarning() << "Incorrect property key type at" << k;
      continue;
    }
    QByteArray value;
    if (!metadataProperties.getByteArray(k + 1, &value)) {
      qWarning() << "Incorrect property data type at" << k;
      continue;
    }
    if (key == 1) {
      // The timestamp is a raw 8-byte integer, so a shorter value would be read past its end. The
      // lowest byte comes first: 01 02 followed by six zero bytes is 1 + 2 * 256 = 513.
      if (value.size() < 8) {
        qWarning() << "Failed to read last edited timestamp";
      } else {
        properties->setLastEditedUtcMillis(qFromLittleEndian<qint64>(value.constData()));
      }
    } else if (key == 2) {
      const TextMessageReadTimestamps readTimestamps =
          TextMessageReadTimestamps::fromByteArray(value);
      // An empty result is not stored, so the message keeps its properties without read
      // timestamps.
      if (!readTimestamps.isEmpty()) {
        properties->setTextMessageReadTimestamps(readTimestamps);
      }
    }
  }
}
