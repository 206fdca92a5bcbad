/*
 * Tests the test-data filler from its configuration file up to a full run against a live server.
 * The first tests call the configuration reader, the progress counter and the private-room pairing
 * directly, with no server. The fixture's tests write small source files into a temporary
 * directory, start fillInitialOrTestData() and then wait for a log line that marks the end of a
 * run or of a stage. Captured log lines thus serve both as the signal to go on and as evidence of
 * the order of the stages. After that the tests read users, rooms, messages and attachments back
 * through the server's engines.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "InitialDataFiller.h"
#include "LogCapture.h"
#include "MonotonicClock.h"
#include "MorvekServerFixture.h"
#include "NativeTestClient.h"
#include "RoomEngine.h"
#include "TcpConnection.h"
#include "TestDataFillerConfig.h"
#include "TextMessageEngine.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "WaitUntil.h"
#include "impl/Populator.h"
#include "impl/PrivateRoomPopulator.h"
#include "impl/ProgressCounter.h"
#include "impl/TestDataFillerContext.h"

namespace {

using initial_data_filler_impl::Populator;
using initial_data_filler_impl::PrivateRoomPopulator;
using initial_data_filler_impl::ProgressCounter;
using initial_data_filler_impl::TestDataFillerContext;
using morvek_server_core_test::MorvekServerFixture;

// The stages run on the main thread between the test's checks, which takes seconds under the
// sanitizers on a loaded machine.
constexpr int kRunLimitMillis = 180000;

// Creates the missing parent directories first, so callers can name nested paths freely. The
// ASSERT inside returns only from this helper: a failed open is recorded as a failure, but the
// calling test runs on. The file is flushed and closed when `file` goes out of scope, so it can be
// read as soon as the call returns. An existing file is replaced.
void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Feeds a value of the wrong type to several keys and expects a neutral result instead of an
// error. Only arrays count as directory lists, and only whole numbers that fit 32 bits count as
// numbers.
TEST(TestDataFillerConfigTest, KeysGiveDirectoriesBelowTheFileAndWholeCounts) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("test/fill.json"));
  const QString base = directory.filePath(QStringLiteral("test"));
  // 4294967296 is 2^32, one more than an unsigned 32-bit value can hold, and -4 is whole and in
  // range although it makes no sense as a count.
  writeFile(path, R"({"characters_dirs": ["people", 7], "texts_dirs": "texts",
                     "attachments_dirs": ["/abs"], "total_number_of_users": 12,
                     "min_users_in_public_room": "3", "max_users_in_public_room": 2.5,
                     "number_of_private_rooms_per_user": 4294967296,
                     "total_number_of_public_rooms": -4, "total_number_of_text_messages": 9})");
  const TestDataFillerConfig config = TestDataFillerConfig::fromJsonConfigFile(path);
  // The number 7 in the array is not dropped: it becomes an empty name, which leaves the base
  // directory with a slash behind it.
  EXPECT_EQ(config.charactersDirs(), QStringList({base + "/people", base + "/"}));
  EXPECT_TRUE(config.publicRoomNamesDirs().isEmpty());
  // A bare string is not taken as a list of one.
  EXPECT_TRUE(config.textsDirs().isEmpty());
  // An absolute path gets no special treatment. It is appended to the base like a relative one,
  // hence the double slash.
  EXPECT_EQ(config.attachmentsDirs(), QStringList({base + "//abs"}));
  EXPECT_EQ(config.totalNumberOfUsers(), 12);
  // "3" is a string and 2.5 is not whole, so both bounds read as 0. The 2^32 below gives 0 as
  // well.
  EXPECT_EQ(config.minUsersInPublicRoom(), 0);
  EXPECT_EQ(config.maxUsersInPublicRoom(), 0);
  EXPECT_EQ(config.numberOfPrivateRoomsPerUser(), 0);
  // Negative counts pass through unchanged, so the code that uses them has to cope with them.
  EXPECT_EQ(config.totalNumberOfPublicRooms(), -4);
  EXPECT_EQ(config.totalNumberOfTextMessages(), 9);
  EXPECT_EQ(config.totalNumberOfAttachments(), 0);
  EXPECT_TRUE(config.toString().startsWith(
      QStringLiteral("TestDataFillerConfig[m_charactersDirs=") + base + "/people, " + base));

  // A top-level array is no configuration at all, like an empty object.
  const QString empty = directory.filePath(QStringLiteral("test/empty.json"));
  writeFile(empty, "{}");
  writeFile(path, "[1, 2]");
  // The text form shows every field, so comparing the two strings compares the whole
  // configurations.
  EXPECT_EQ(TestDataFillerConfig::fromJsonConfigFile(path).toString(),
            TestDataFillerConfig::fromJsonConfigFile(empty).toString());
  EXPECT_EQ(TestDataFillerConfig::fromJsonConfigFile(empty).toString(),
            QStringLiteral("TestDataFillerConfig[m_charactersDirs=, m_publicRoomNamesDirs=, "
                           "m_textsDirs=, m_attachmentsDirs=, m_totalNumberOfUsers=0, "
                           "m_minUsersInPublicRoom=0, m_maxUsersInPublicRoom=0, "
                           "m_numberOfPrivateRoomsPerUser=0, m_totalNumberOfPublicRooms=0, "
                           "m_totalNumberOfTextMessages=0, m_totalNumberOfAttachments=0]"));
}

// Each EXPECT_EXIT runs its statement in a child process and checks both the exit code and the
// text on stderr, because the code under test ends the process instead of returning an error.
TEST(TestDataFillerConfigTest, AnUnusableConfigurationEndsTheProcess) {
  // The "threadsafe" style starts the test program anew for the child rather than only forking,
  // which matters once threads may be running. The child repeats this test from the top, so it
  // writes its own files into its own temporary directory.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir directory;
  const QString truncated = directory.filePath(QStringLiteral("truncated.json"));
  // The closing brace is left out on purpose, which makes this a parse error and not a wrong
  // value.
  writeFile(truncated, R"({"total_number_of_users": 1)");
  EXPECT_EXIT(TestDataFillerConfig::fromJsonConfigFile(truncated), testing::ExitedWithCode(1),
              "Json parse error: ");
  EXPECT_EXIT(TestDataFillerConfig::fromJsonConfigFile(directory.filePath("missing.json")),
              testing::ExitedWithCode(1), "Cannot read config file:");
  // A directory is no configuration file.
  EXPECT_EXIT(TestDataFillerContext(directory.path(), nullptr), testing::ExitedWithCode(1),
              "Test data filler config not found:");
}

// One increment out of 4 gives 25.00%. With a total of 0 there is nothing to take a share of, so
// the brackets disappear altogether.
TEST(ProgressCounterTest, ShowsTheShareOnlyWithATotal) {
  ProgressCounter withTotal(QStringLiteral("users"), 4);
  withTotal.increment();
  EXPECT_EQ(withTotal.toString(), QStringLiteral("1 (25.00%) users created;"));
  EXPECT_EQ(ProgressCounter(QStringLiteral("rooms"), 0).toString(),
            QStringLiteral("0 rooms created;"));
}

// The expected count is the smaller of all possible pairs, n(n-1)/2, and n times rooms per user,
// halved because a room serves two users. For 1001 users and 10 rooms that is 1001 * 10 / 2 =
// 5005. For 4 users it is 4 * 3 / 2 = 6, since 20 pairs do not exist. Fewer than two users, or a
// count of zero or below, give no pair.
TEST(PrivateRoomPairsTest, CountIsBoundedByUsersAndRoomsPerUser) {
  const auto ids = [](qint64 count) {
    QList<qint64> list;
    for (qint64 id = 1; id <= count; ++id) {
      // Ids run 10, 20, 30, so they differ from list positions, as real ids may.
      list.append(id * 10);
    }
    return list;
  };
  const struct {
    qint64 users;
    qint32 roomsPerUser;
    qsizetype pairs;
  } rows[] = {{1001, 10, 5005}, {4, 10, 6}, {1, 10, 0}, {0, 10, 0}, {5, 0, 0}, {5, -3, 0}};
  for (const auto &row : rows) {
    // Adds the number of users to a failure message, which tells the rows apart.
    SCOPED_TRACE(row.users);
    const auto pairs = PrivateRoomPopulator::randomUserIdPairs(ids(row.users), row.roomsPerUser);
    EXPECT_EQ(pairs.size(), row.pairs);
    for (const auto &pair : pairs) {
      // Strictly less rules out a user paired with itself and fixes one order for the two ids of a
      // pair.
      EXPECT_LT(pair.first, pair.second);
    }
  }
}

// Adds a temporary source tree to the server fixture. A test passes the path returned by
// writeConfiguration() to fillInitialOrTestData() together with the fixture's server.
class TestDataRunTest : public MorvekServerFixture {
 protected:
  // Writes the same sources whatever the JSON says; the directories named in `json` decide which
  // of them are used. Relative names there resolve against the root, because fill.json lies in it.
  QString writeConfiguration(const QByteArray &json) {
    const QString root = m_files.path();
    // These names cover the rules for characters: underscores become blanks in the nickname, the
    // lower-cased first word is the user name, and the name ends at the first dot, so
    // "John.Smith.jpg" is just John. Subdirectories are searched too, "JPG" counts like "jpg", and
    // "jpeg" is left out, which makes four characters.
    writeFile(root + "/people/Anna_Maria_Smith.jpg", "anna maria");
    writeFile(root + "/people/more/anna_Lee.jpg", "anna lee");
    writeFile(root + "/people/John.Smith.jpg", "john");
    writeFile(root + "/people/Zed.JPG", "zed");
    writeFile(root + "/people/skipped.jpeg", "not a character");
    // An upper-case extension, an empty line and a CRLF ending must still give exactly three
    // names.
    writeFile(root + "/rooms/names.TXT", "Alpha\n\nBeta\r\nGamma\n");
    // Gives two texts: surrounding blanks are trimmed, and lines that are empty or hold only
    // blanks are dropped.
    writeFile(root + "/texts/a.txt", "  first line  \n\n   \nsecond line\n");
    writeFile(root + "/files/one.bin", "one");
    writeFile(root + "/files/two.bin", "second file");
    const QString path = root + "/fill.json";
    writeFile(path, json);
    return path;
  }

  // A member rather than a local of writeConfiguration(), so that the files still exist while the
  // stages run after that call has returned.
  QTemporaryDir m_files;
};

TEST_F(TestDataRunTest, TheStagesFillAnEmptyDatabaseInOrder) {
  // Captures from before the start, so that no stage line is missed.
  test_support::LogCapture log;
  // The range for public rooms is upside down, minimum 3 above maximum 1, and the run must still
  // reach its end.
  fillInitialOrTestData(writeConfiguration(R"({
      "characters_dirs": ["people"], "public_room_names_dirs": ["rooms"],
      "texts_dirs": ["texts"], "attachments_dirs": ["files"],
      "total_number_of_users": 5, "min_users_in_public_room": 3, "max_users_in_public_room": 1,
      "number_of_private_rooms_per_user": 2, "total_number_of_public_rooms": 5,
      "total_number_of_text_messages": 20, "total_number_of_attachments": 4})"),
                        false, server());
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return log.texts(QtDebugMsg).contains(QStringLiteral("*** DONE ***")); },
      kRunLimitMillis));

  // Keeps only the headings and the "Done." lines, since progress lines come in between in varying
  // number.
  QStringList stageLines;
  for (const QString &line : log.texts(QtDebugMsg)) {
    if (line.startsWith(QStringLiteral("###")) || line == QStringLiteral("Done.")) {
      stageLines.append(line);
    }
  }
  EXPECT_EQ(stageLines,
            QStringList({"### Creating users...", "Done.", "### Creating private rooms...", "Done.",
                         "### Creating public rooms...", "Done.", "### Creating text messages...",
                         "Done.", "### Creating attachments...", "Done."}));
  // The end of the chain is announced inside the last stage's done signal, right after its
  // "Done."; the progress lines show the share of the total.
  const QStringList debugLines = log.texts(QtDebugMsg);
  EXPECT_EQ(debugLines.at(debugLines.lastIndexOf(QStringLiteral("Done.")) + 1),
            QStringLiteral("*** DONE ***"));
  // Counts 5 and not 6: the administrator is not part of the progress.
  EXPECT_FALSE(
      debugLines.filter(QRegularExpression("^5 \\(100\\.00%\\) users created;")).isEmpty());

  // The stage's own administrator first, then five users from four characters: the names
  // repeat in one order and take numbers.
  UserEngine *users = engine()->userEngine();
  // The administrator plus the five users asked for.
  EXPECT_EQ(users->allUsers().size(), 6);
  EXPECT_TRUE(users->userByUserName(QStringLiteral("admin")).isAdmin());
  EXPECT_EQ(users->userByUserName(QStringLiteral("john")).properties().m_nickname,
            QStringLiteral("John"));
  EXPECT_EQ(users->userByUserName(QStringLiteral("zed")).properties().m_nickname,
            QStringLiteral("Zed"));
  // Two files lead to the user name "anna". Whichever comes second takes the number 1 in both user
  // name and nickname, and both orders are accepted.
  const QStringList annas = {
      users->userByUserName(QStringLiteral("anna")).properties().m_nickname,
      users->userByUserName(QStringLiteral("anna1")).properties().m_nickname};
  EXPECT_TRUE(annas == QStringList({"Anna Maria Smith", "anna Lee 1"}) ||
              annas == QStringList({"anna Lee", "Anna Maria Smith 1"}))
      << annas.join(QLatin1Char('|')).toStdString();
  // The picture bytes are the file's content, unchanged.
  EXPECT_EQ(engine()
                ->userPictureEngine()
                ->userPictureByUserId(users->userByUserName(QStringLiteral("john")).userId())
                .imageData(),
            QByteArray("john"));
  // Matches the five generated users, so the administrator adds no sixth picture.
  EXPECT_EQ(engine()->userPictureEngine()->userPictureCount(), 5);

  // min(6·5/2, 6·2/2) private rooms; five public rooms from three names.
  const RoomSet rooms = engine()->roomEngine()->allRooms();
  // One pass over the rooms collects the public names, counts the private rooms and adds up the
  // messages.
  QStringList publicNames;
  qsizetype privateRooms = 0;
  qsizetype messages = 0;
  for (const Room &room : rooms) {
    if (room.roomType() == RoomType::Public) {
      publicNames.append(room.roomName());
    } else {
      ++privateRooms;
    }
    messages +=
        engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomId(room.roomId()).size();
  }
  EXPECT_EQ(privateRooms, 6);
  publicNames.sort();
  EXPECT_EQ(publicNames.size(), 5);
  // Five rooms from three names: each name is used once before any repeats, so it occurs once or
  // twice.
  for (const char *name : {"Alpha", "Beta", "Gamma"}) {
    EXPECT_GE(publicNames.count(QLatin1String(name)), 1);
    EXPECT_LE(publicNames.count(QLatin1String(name)), 2);
  }
  // Rooms without members refuse their messages, so at most 20 were made.
  EXPECT_GT(messages, 0);
  // An exact number cannot be expected, because the rooms without members vary.
  EXPECT_LE(messages, 20);

  // Attachments are ready, with their bytes stored and their checksum.
  qsizetype attachments = 0;
  for (const Room &room : rooms) {
    for (const qint64 textMessageId : engine()
                                          ->textMessageEngine()
                                          ->textMessageIdToLastModifiedByRoomId(room.roomId())
                                          .map()
                                          .keys()) {
      const TextMessage message =
          engine()->textMessageEngine()->textMessageByTextMessageId(textMessageId);
      // Only the two trimmed lines of a.txt may appear as texts.
      EXPECT_TRUE(message.text() == QStringLiteral("first line") ||
                  message.text() == QStringLiteral("second line"));
      // A message with a parent is a reply, and a reply must not be an issue.
      if (message.parentTextMessageId() != 0) {
        EXPECT_NE(message.textMessageType(), TextMessageType::Issue);
      }
      for (const Attachment &attachment :
           engine()->attachmentEngine()->attachmentsByTextMessageId(textMessageId)) {
        ++attachments;
        EXPECT_EQ(attachment.attachmentState(),
                  AttachmentState::ReadyForDownloadFromServerToClient);
        // The path is built from the attachment id, not from the file name, so several attachments
        // of one source file are stored apart.
        QFile file(createAttachmentFileStorage(server())->attachmentFilePathName(
            attachment.attachmentId()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes, attachment.fileName() == QStringLiteral("one.bin")
                             ? QByteArray("one")
                             : QByteArray("second file"));
        // The checksum is the raw SHA-1 digest, not its hex form.
        EXPECT_EQ(attachment.fileChecksum(),
                  QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
      }
    }
  }
  // Unlike the messages, attachments reach the full number asked for.
  EXPECT_EQ(attachments, 4);
}

// No directory is configured, so every source list is empty although the counts are above zero. A
// stage with nothing to draw from must still finish and let the next one start.
TEST_F(TestDataRunTest, EmptySourcesStillEndEveryStage) {
  test_support::LogCapture log;
  fillInitialOrTestData(writeConfiguration(R"({
      "total_number_of_users": 2, "total_number_of_public_rooms": 3,
      "total_number_of_text_messages": 2, "total_number_of_attachments": 2})"),
                        false, server());
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return log.texts(QtDebugMsg).contains(QStringLiteral("*** DONE ***")); },
      kRunLimitMillis));
  // Null characters: "", then "1"; no room name, so no public room; no room at all, so no
  // message and nothing to attach to.
  EXPECT_FALSE(engine()->userEngine()->userByUserName(QString()).isNull());
  // The nickname is the empty name followed by a blank and the number.
  EXPECT_EQ(engine()->userEngine()->userByUserName(QStringLiteral("1")).properties().m_nickname,
            QStringLiteral(" 1"));
  EXPECT_TRUE(engine()->roomEngine()->allRooms().isEmpty());
  // Logged once in the whole run, not once per item.
  EXPECT_EQ(log.texts(QtCriticalMsg).count(QStringLiteral("Cannot open file for reading: \"\"")),
            1);
  // As many as the attachments asked for: each attempt logs its own failure and the stage goes on.
  EXPECT_EQ(log.texts(QtCriticalMsg).count(QStringLiteral("No rooms containing text messages")), 2);
}

// Asks for far more messages than can be made during the test, so that the text stage is certainly
// still busy while a client connects and receives data.
TEST_F(TestDataRunTest, ClientsAreServedWhileTheStagesRun) {
  test_support::LogCapture log;
  fillInitialOrTestData(writeConfiguration(R"({
      "texts_dirs": ["texts"], "total_number_of_users": 3, "min_users_in_public_room": 3,
      "max_users_in_public_room": 3, "public_room_names_dirs": ["rooms"],
      "total_number_of_public_rooms": 1, "total_number_of_text_messages": 1000000})"),
                        false, server());
  // The heading of the next stage shows that the text stage is over.
  const auto isDone = [&] {
    return log.texts(QtDebugMsg).contains(QStringLiteral("### Creating attachments..."));
  };
  // The connection must fall into the text stage, so its heading is awaited first.
  ASSERT_TRUE(test_support::waitUntil(
      [&] {
        return log.texts(QtDebugMsg).contains(QStringLiteral("### Creating text messages..."));
      },
      kRunLimitMillis));
  // Connections are taken in and written to between the chunks.
  test_support::NativeTestClient client;
  TcpConnection *connection = connectClient(&client);
  ASSERT_NE(connection, nullptr);
  for (int i = 1; i <= 3; ++i) {
    connection->sendToClient(client_server_protocol::UdpCryptKeyChangedEvent("marker"));
    // The number is a running total. Waiting after each send forces three separate deliveries
    // instead of one batch.
    ASSERT_TRUE(client.waitForPayloads(i));
  }
  // A million messages take far longer than three messages between two chunks.
  EXPECT_FALSE(isDone());
}

// Each item takes 7 ms of a fixed clock: a chunk starts no item once its limit has passed,
// and so holds the event loop for at most one item beyond it. The users need no derivation.
TEST_F(TestDataRunTest, NoChunkStartsAnItemPastItsLimit) {
  // What the observer reports for one chunk; the start of the last item is counted from the start
  // of the chunk.
  struct Chunk {
    qint64 itemCount;
    qint64 lastItemStartMillis;
  };
  QList<Chunk> chunks;
  // This clock moves only when set, so the result does not depend on the speed of the machine.
  FixedMonotonicClock clock(1000000);
  qint64 now = 1000000;
  // Both callbacks hold references to locals of this test, while the observer is set on the class
  // and would outlive them.
  Populator::setChunkObserver(
      {[&] { clock.set(now += 7); },
       [&](qint64 itemCount, qint64 lastItemStartMillis) {
         chunks.append({itemCount, lastItemStartMillis});
       }});
  // The counter is shared by all users of the process, so only its change over the run means
  // anything.
  const quint64 derivationsBefore = User::passwordHashDerivationCount();
  test_support::LogCapture log;
  fillInitialOrTestData(writeConfiguration(R"({
      "characters_dirs": ["people"], "texts_dirs": ["texts"], "public_room_names_dirs": ["rooms"],
      "total_number_of_users": 40, "min_users_in_public_room": 3, "max_users_in_public_room": 5,
      "number_of_private_rooms_per_user": 1, "total_number_of_public_rooms": 20,
      "total_number_of_text_messages": 60})"),
                        false, server());
  // The result is kept and asserted later: an ASSERT here would leave the test at once, with the
  // observer still pointing at dead locals.
  const bool isDone = test_support::waitUntil(
      [&] { return log.texts(QtDebugMsg).contains(QStringLiteral("*** DONE ***")); },
      kRunLimitMillis);
  // Must come before the first ASSERT that can return.
  Populator::setChunkObserver({});
  ASSERT_TRUE(isDone);

  // No password hash may be derived for the generated users.
  EXPECT_EQ(User::passwordHashDerivationCount(), derivationsBefore);
  // 40 users and the administrator.
  EXPECT_EQ(engine()->userEngine()->allUsers().size(), 41);
  // Items start at 0, 7, ..., 49 ms of a full chunk.
  const qint64 fullChunk = (ProgressCounter::kChunkMillis + 6) / 7;
  qsizetype fullChunks = 0;
  qint64 items = 0;
  for (const Chunk &chunk : chunks) {
    EXPECT_LE(chunk.itemCount, fullChunk);
    // Strictly less: an item due exactly at the limit belongs to the next chunk.
    EXPECT_LT(chunk.lastItemStartMillis, ProgressCounter::kChunkMillis);
    fullChunks += chunk.itemCount == fullChunk ? 1 : 0;
    items += chunk.itemCount;
  }
  // 40 users, some rooms and 60 messages, cut into chunks at every stage.
  EXPECT_GE(items, 100);
  // With eight items to a full chunk, 40 users fill 5 chunks and 60 messages fill 7, so 10 is
  // within reach without counting the rooms.
  EXPECT_GE(fullChunks, 10);
}

}  // namespace
