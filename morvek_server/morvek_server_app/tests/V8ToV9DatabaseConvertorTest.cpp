/*
 * Builds small version 8 databases with plain SQL, runs V8ToV9DatabaseConvertor on their directory
 * and examines the file that results. A successful conversion is read twice: through the engines,
 * to check that values kept their meaning, and through raw SQL, to compare the schema with one the
 * storage layer creates itself. Other tests cover an orphaned log, directories with nothing to
 * convert and sources that cannot be converted. Expected values go back to the rows of the shared
 * fixture, so a change to a row there must be followed in the checks. SQL connections must be
 * closed and removed before another part takes over a file or counts the connections.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <QtEndian>
#include <memory>

#include "ArgList.h"
#include "AttachmentEngine.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "LogCapture.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "V8ToV9DatabaseConvertor.h"

namespace {

// Runs statements on a connection of its own, closed and removed when it goes.
class SqlFile {
 public:
  // The connection name comes from the path, so files at different paths can be open together. Two
  // objects on one path at the same time would share a name, and the later addDatabase would
  // replace the earlier connection.
  explicit SqlFile(const QString &path) : m_name(QStringLiteral("fixture:") + path) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    database.setDatabaseName(path);
    EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
  }
  ~SqlFile() {
    // The handle is a temporary that is gone when this statement ends. Qt wants no QSqlDatabase
    // copy alive when the connection is removed, which is why the class keeps the name and not the
    // database.
    QSqlDatabase::database(m_name).close();
    QSqlDatabase::removeDatabase(m_name);
  }

  // Values fill the ? marks by position, from 0. A failed ASSERT leaves only this function; the
  // caller goes on with its next statement.
  void exec(const QString &statement, const QVariantList &values = {}) {
    QSqlQuery query(QSqlDatabase::database(m_name));
    ASSERT_TRUE(query.prepare(statement)) << query.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i) {
      query.bindValue(i, values.at(i));
    }
    ASSERT_TRUE(query.exec()) << statement.toStdString() << ": "
                              << query.lastError().text().toStdString();
  }

  // Gives one string per row with the columns joined by |, so the row (4, 'property') reads
  // "4|property". A NULL column becomes empty text.
  QStringList rows(const QString &statement) {
    QStringList rows;
    QSqlQuery query(QSqlDatabase::database(m_name));
    EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    while (query.next()) {
      QStringList columns;
      for (int i = 0; i < query.record().count(); ++i) {
        columns.append(query.value(i).toString());
      }
      rows.append(columns.join(QLatin1Char('|')));
    }
    return rows;
  }

 private:
  QString m_name;
};

const char *const kV8Tables[] = {
    "CREATE TABLE ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)",
    "CREATE TABLE ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER, ROOM_NAME TEXT, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER)",
    "CREATE TABLE USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT, PASSWORD_HASH TEXT, "
    "ACCOUNT_STATUS INTEGER, USER_ROLES INTEGER, PROFILE_FIELDS BLOB, LAST_MODIFIED_UTC_MILLIS "
    "INTEGER)",
    "CREATE TABLE USER_TO_ROOM_RELATION (USER_ID INTEGER, ROOM_ID INTEGER, STATE INTEGER)",
    "CREATE TABLE USER_PICTURE (USER_ID INTEGER PRIMARY KEY, USER_PICTURE_DATA BLOB, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER)",
    "CREATE TABLE TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER, ROOM_ID "
    "INTEGER, PARENT_TEXT_MESSAGE_ID INTEGER, CONTENT_TYPE INTEGER, CONTENT BLOB, PRIORITY "
    "INTEGER, METADATA BLOB, CREATED_UTC_MILLIS INTEGER, LAST_MODIFIED_UTC_MILLIS INTEGER)",
    "CREATE TABLE ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER, "
    "ROOM_ID INTEGER, ATTACHMENT_STATE INTEGER, FILE_NAME TEXT, FILE_SIZE INTEGER, "
    "FILE_CHECKSUM BLOB, FILE_METADATA BLOB, HAS_THUMBNAIL INTEGER, LAST_MODIFIED_UTC_MILLIS "
    "INTEGER)",
    "CREATE TABLE ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME "
    "TEXT, STATE INTEGER)",
    "CREATE TABLE ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME "
    "TEXT, STATE INTEGER)",
    "CREATE TABLE LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, DATA_TYPE INTEGER, "
    "DATA BLOB)",
    "CREATE TABLE SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)",
};

// A serialized field is an argument list of its own: the 16-bit type first, then a value whose
// kind the caller chooses, so that a test can also pair a type with the wrong kind.
QByteArray profileField(qint16 type, const std::function<void(ArgList *)> &addValue) {
  ArgList field;
  field.addInt16(type);
  addValue(&field);
  return field.toByteArray();
}

// Lowest byte first on every platform: 4444 is 0x115C and becomes 5C 11 followed by six zero
// bytes.
QByteArray littleEndian64(qint64 value) {
  QByteArray bytes(8, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

class V8ToV9DatabaseConvertorTest : public testing::Test {
 protected:
  QString v8Path() const { return m_dir.filePath(QStringLiteral("morvek_server_database_v8.db")); }
  QString v9Path() const { return m_dir.filePath(QStringLiteral("morvek_server_database_v9.db")); }

  // Every table of the previous format, with one row or two each; `skippedTable` is left out.
  void writeV8Fixture(const QString &skippedTable = QString()) {
    SqlFile v8(v8Path());
    for (const char *statement : kV8Tables) {
      v8.exec(QLatin1String(statement));
    }
    // The position of each entry matters, because the expected warnings name it. Entries 0 to 2
    // are good, and 3, 4 and 5 are the three bad ones that must be reported and skipped without
    // losing the good ones.
    ArgList profile;
    profile.addByteArray(profileField(5, [](ArgList *f) { f->addString(QStringLiteral("Al")); }));
    // 2451545 is the Julian day number of 1 January 2000, the date the converted user must show.
    profile.addByteArray(profileField(6, [](ArgList *f) { f->addInt64(2451545); }));
    profile.addByteArray(profileField(11, [](ArgList *f) {
      f->addStringList({QStringLiteral("a@x.org"), "b@x.org"});
    }));
    profile.addInt8(1);  // not a field at all
    profile.addByteArray(profileField(99, [](ArgList *f) { f->addInt8(0); }));  // unknown type
    profile.addByteArray(profileField(2, [](ArgList *f) { f->addInt64(4); }));  // wrong kind

    // This list is nested as bytes inside the metadata below. Both lists alternate a key and its
    // value, here with 16-bit keys, and 4444 must come out as the time of the last edit.
    ArgList metadataProperties;
    metadataProperties.addInt16(1);
    metadataProperties.addByteArray(littleEndian64(4444));
    metadataProperties.addInt16(3);
    metadataProperties.addByteArray("ignored");
    ArgList metadata;
    metadata.addInt8(1);
    metadata.addInt16(256);
    metadata.addInt8(3);
    metadata.addInt8(3);
    metadata.addInt8(4);
    metadata.addInt8(3);
    metadata.addInt8(5);
    metadata.addInt64(8);
    metadata.addInt8(6);
    metadata.addByteArray(metadataProperties.toByteArray());
    // A key with no value after it. The message that carries it must still be converted.
    ArgList oddMetadata;
    oddMetadata.addInt8(3);

    v8.exec("INSERT INTO ID_COUNTER VALUES (1, 40)");
    v8.exec("INSERT INTO ROOM VALUES (5, 1, 'Lobby', 1000)");
    // The roles 3 here and 2 for bob differ only in the lowest bit; alice must come out as an
    // admin and bob must not.
    v8.exec("INSERT INTO USER VALUES (7, 'alice', 'hash7', 1, 3, ?, 2000)",
            {profile.toByteArray()});
    v8.exec("INSERT INTO USER VALUES (8, 'bob', 'hash8', 1, 2, NULL, 2100)");
    // State 5 is binary 0101 and state 10 is 1010, so each of the four low bits is set in one row
    // and clear in the other. A mix-up of two flags from different rows shows in the checks.
    v8.exec("INSERT INTO USER_TO_ROOM_RELATION VALUES (7, 5, 5)");
    v8.exec("INSERT INTO USER_TO_ROOM_RELATION VALUES (8, 5, 10)");
    v8.exec("INSERT INTO USER_PICTURE VALUES (7, ?, 3000)", {QByteArray("picture")});
    // The text is bound as UTF-8 bytes and so stored as a blob, while the next message stores its
    // content as SQL text.
    v8.exec("INSERT INTO TEXT_MESSAGE VALUES (20, 7, 5, 0, 2, ?, 3, ?, 5000, 6000)",
            {QString::fromUtf8("h\u00e9llo").toUtf8(), metadata.toByteArray()});
    v8.exec("INSERT INTO TEXT_MESSAGE VALUES (21, 8, 5, 20, 5, 'plain', 1, ?, 5100, 5100)",
            {oddMetadata.toByteArray()});
    v8.exec("INSERT INTO ATTACHMENT VALUES (30, 20, 5, 15, 'f.txt', 3, ?, 'meta', 1, 7000)",
            {QByteArray(20, 'c')});
    v8.exec("INSERT INTO ATTACHMENT_DOWNLOAD_TASK VALUES (30, '/down', 1)");
    v8.exec("INSERT INTO ATTACHMENT_UPLOAD_TASK VALUES (30, '/up', 2)");
    v8.exec("INSERT INTO LOCAL_DATA_ITEM VALUES (1, 2, ?)", {QByteArray("local")});
    v8.exec("INSERT INTO SERVER_PROPERTY VALUES (4, ?)", {QByteArray("property")});
    // The table is dropped at the end and not left out at the start, because the inserts above
    // need it.
    if (!skippedTable.isEmpty()) {
      v8.exec(QStringLiteral("DROP TABLE ") + skippedTable);
    }
  }

  // A file that cannot be opened gives the same empty result as an empty file.
  QByteArray fileBytes(const QString &path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
};

// The write-ahead log of a current database that is gone (its file deleted, the log left behind)
// would be replayed into the converted file that takes the database's name.
TEST_F(V8ToV9DatabaseConvertorTest, AnOrphanedLogIsNotReplayedIntoTheResult) {
  writeV8Fixture();
  const QString orphan = m_dir.filePath(QStringLiteral("orphan-wal"));
  {
    // The log must be copied while this connection is open, since SQLite normally checkpoints and
    // deletes it when the last connection closes. Turning off automatic checkpoints keeps the
    // changes in the log.
    SqlFile gone(v9Path());
    gone.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    gone.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    gone.exec(QStringLiteral("CREATE TABLE ROOM (OTHER)"));
    gone.exec(QStringLiteral("INSERT INTO ROOM VALUES ('other')"));
    ASSERT_TRUE(QFile::copy(v9Path() + QStringLiteral("-wal"), orphan));
  }
  ASSERT_TRUE(QFile::remove(v9Path()));
  ASSERT_TRUE(QFile::rename(orphan, v9Path() + QStringLiteral("-wal")));

  ASSERT_TRUE(V8ToV9DatabaseConvertor().tryToConvertIfNotExists(m_dir.path()));
  SqlFile converted(v9Path());
  EXPECT_EQ(converted.rows(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
  // The log holds a ROOM table of its own with the row 'other', so a replay would show up here or
  // in the integrity check.
  EXPECT_EQ(converted.rows(QStringLiteral("SELECT ROOM_NAME FROM ROOM")), QStringList{"Lobby"});
}

TEST_F(V8ToV9DatabaseConvertorTest, ThePreviousFormatBecomesTheCurrentOne) {
  writeV8Fixture();
  // Taken before the conversion, to prove afterwards that the source file was only read.
  const QByteArray v8Bytes = fileBytes(v8Path());
  test_support::LogCapture log;
  ASSERT_TRUE(V8ToV9DatabaseConvertor().tryToConvertIfNotExists(m_dir.path()));
  EXPECT_EQ(fileBytes(v8Path()), v8Bytes);
  EXPECT_FALSE(QFile::exists(v9Path() + QStringLiteral(".converting")));
  EXPECT_EQ(
      log.texts(QtWarningMsg),
      QStringList({"Serialized profile field at 3 has incorrect type",
                   "Invalid type of profile field at 4", "Invalid value of profile field at 5",
                   "Incorrect metadata value type at 1"}));
  const QStringList debug = log.texts(QtDebugMsg);
  EXPECT_EQ(debug.first(), QStringLiteral("Start converting database from v8 to v9..."));
  EXPECT_TRUE(debug.contains(QStringLiteral("    Converting USER_TO_ROOM_RELATION table...")));
  EXPECT_TRUE(debug.last().startsWith(QStringLiteral("Done converting database. (")));

  // The storage layer takes the file as its own and adds what the conversion leaves out.
  auto storage = std::make_unique<storage_impl::StorageImpl>(v9Path());
  StorageCache *cache = storage_cache_impl::createStorageCache(storage.release(), nullptr);
  {
    // The engine owns the cache, and the cache the storage.
    engine_impl::EngineImpl engine(cache);
    const User alice = engine.userEngine()->userByUserId(7);
    EXPECT_EQ(alice.userName(), QStringLiteral("alice"));
    EXPECT_EQ(alice.passwordHash(), QStringLiteral("hash7"));
    EXPECT_TRUE(alice.isAdmin());
    // The old USER table has no creation time, so the time of the last modification, 2000, stands
    // in for it. The attachment below gets its 7000 in the same way.
    EXPECT_EQ(alice.createdUtcMillis(), 2000);
    EXPECT_EQ(alice.properties().m_nickname, QStringLiteral("Al"));
    EXPECT_EQ(alice.properties().m_dateOfBirth, QDate(2000, 1, 1));
    // The profile lists two addresses, and only the first is kept.
    EXPECT_EQ(alice.properties().m_emailAddresses, QStringList({"a@x.org"}));
    const User bob = engine.userEngine()->userByUserId(8);
    EXPECT_FALSE(bob.isAdmin());
    EXPECT_FALSE(bob.properties().m_dateOfBirth.isValid());
    // A user without profile data gets a list with one empty address, not an empty list.
    EXPECT_EQ(bob.properties().m_emailAddresses, QStringList({QString()}));

    const UserToRoomRelationProperties five =
        engine.userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(7, 5).properties();
    EXPECT_TRUE(five.isModerator() && five.isPinned());
    EXPECT_FALSE(five.isArchived() || five.isNotificationsMuted());
    const UserToRoomRelationProperties ten =
        engine.userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(8, 5).properties();
    EXPECT_TRUE(ten.isArchived() && ten.isNotificationsMuted());

    const TextMessage issue = engine.textMessageEngine()->textMessageByTextMessageId(20);
    EXPECT_EQ(issue.textMessageType(), TextMessageType::Issue);
    EXPECT_EQ(issue.textMarkupType(), TextMarkupType::TextHtml);
    EXPECT_EQ(issue.text(), QString::fromUtf8("h\u00e9llo"));
    EXPECT_EQ(issue.properties().priority(), TextMessagePriority::fromInt(3));
    EXPECT_EQ(issue.properties().issueStatus(), IssueStatus::InProgress);
    EXPECT_EQ(issue.properties().issueType(), IssueType::Bug);
    EXPECT_EQ(issue.properties().issueAssignees(), QList<qint64>({8}));
    EXPECT_EQ(issue.properties().lastEditedUtcMillis(), 4444);
    EXPECT_EQ(issue.createdUtcMillis(), 5000);
    EXPECT_EQ(issue.lastModifiedUtcMillis(), 6000);
    const TextMessage reply = engine.textMessageEngine()->textMessageByTextMessageId(21);
    EXPECT_EQ(reply.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(reply.parentTextMessageId(), 20);

    const Attachment attachment = engine.attachmentEngine()->attachmentByAttachmentId(30);
    EXPECT_EQ(attachment.fileName(), QStringLiteral("f.txt"));
    EXPECT_EQ(attachment.fileChecksum(), QByteArray(20, 'c'));
    EXPECT_TRUE(attachment.properties().hasThumbnail());
    EXPECT_EQ(attachment.createdUtcMillis(), 7000);
  }

  // Tables, columns and indexes equal those of a database the storage layer made itself.
  const QString freshPath = m_dir.filePath(QStringLiteral("fresh.db"));
  // Creating the cache is enough to make the schema. The cache owns the storage, so one delete
  // frees both and closes the file before it is read below.
  delete storage_cache_impl::createStorageCache(new storage_impl::StorageImpl(freshPath), nullptr);
  // Opened only after the engine's block has ended, when the storage layer has added its part and
  // let go of the file.
  SqlFile converted(v9Path());
  SqlFile fresh(freshPath);
  const QString tables =
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  ASSERT_EQ(converted.rows(tables), fresh.rows(tables));
  for (const QString &table : fresh.rows(tables)) {
    SCOPED_TRACE(table.toStdString());
    // table_info also reports each column's position, type and default, so columns in a different
    // order fail the comparison.
    for (const QString &pragma :
         {QStringLiteral("PRAGMA table_info(%1)"), QStringLiteral("PRAGMA index_list(%1)")}) {
      EXPECT_EQ(converted.rows(pragma.arg(table)), fresh.rows(pragma.arg(table)));
    }
  }
  EXPECT_EQ(converted.rows("SELECT * FROM SERVER_PROPERTY"), QStringList({"4|property"}));
  EXPECT_EQ(converted.rows("SELECT * FROM ATTACHMENT_UPLOAD_TASK"), QStringList({"30|/up|2"}));
}

TEST_F(V8ToV9DatabaseConvertorTest, NothingToDoLeavesEverythingAlone) {
  const struct {
    bool v8;
    // The fourth combination, an old file without a new one, is missing because it is the case
    // that converts.
    bool v9;
  } rows[] = {{false, false}, {false, true}, {true, true}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.v8 * 2 + row.v9);
    // The rounds share one directory, and the fixture's CREATE TABLE statements would fail on a
    // database left by the round before.
    QFile::remove(v8Path());
    QFile::remove(v9Path());
    if (row.v8) {
      writeV8Fixture();
    }
    if (row.v9) {
      QFile file(v9Path());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // These bytes are no database, so an attempt to open or replace the file would show in the
      // log or in its content.
      file.write("current");
    }
    test_support::LogCapture log;
    EXPECT_TRUE(V8ToV9DatabaseConvertor().tryToConvertIfNotExists(m_dir.path()));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(QFile::exists(v9Path()), row.v9);
    if (row.v9) {
      EXPECT_EQ(fileBytes(v9Path()), QByteArray("current"));
    }
  }
  // A directory that does not exist counts as nothing to do, which is a success.
  EXPECT_TRUE(V8ToV9DatabaseConvertor().tryToConvertIfNotExists(m_dir.filePath("absent")));
}

TEST_F(V8ToV9DatabaseConvertorTest, AFailedConversionLeavesNoNewFile) {
  // The first round fails on a real database that lacks a table, the second on 4096 bytes that are
  // not SQLite at all. Both must end the same way.
  for (const bool isSqlite : {true, false}) {
    SCOPED_TRACE(isSqlite);
    QFile::remove(v8Path());
    if (isSqlite) {
      writeV8Fixture(QStringLiteral("TEXT_MESSAGE"));
    } else {
      QFile file(v8Path());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(4096, 'x'));
    }
    // What an interrupted earlier run left is cleared first.
    QFile leftover(v9Path() + QStringLiteral(".converting"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    test_support::LogCapture log;
    EXPECT_FALSE(V8ToV9DatabaseConvertor().tryToConvertIfNotExists(m_dir.path()));
    ASSERT_EQ(log.texts(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.texts(QtCriticalMsg)
                    .first()
                    .startsWith(QStringLiteral("Database conversion failed: \"")));
    EXPECT_FALSE(QFile::exists(v9Path()));
    EXPECT_FALSE(QFile::exists(v9Path() + QStringLiteral(".converting")));
    // Connection names are global to the process, so this covers the converter's connections and
    // the fixture's. One left behind by a failure would still hold its file.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
  }
}

TEST(ProfileFieldsTest, EmptyOrMalformedBytes) {
  test_support::LogCapture log;
  // No bytes at all is a valid, empty profile: no warning, and the address list holds one empty
  // entry. Malformed bytes below give a warning and an empty list instead.
  const UserProperties empty = V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields({});
  EXPECT_EQ(empty.m_emailAddresses, QStringList({QString()}));
  EXPECT_FALSE(empty.m_dateOfBirth.isValid());
  EXPECT_TRUE(log.isEmpty());
  const UserProperties broken =
      V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields("\x05garbage");
  EXPECT_TRUE(broken.m_emailAddresses.isEmpty());
  EXPECT_EQ(log.texts(QtWarningMsg), QStringList({"Invalid serialized profile fields data"}));
}

}  // namespace
