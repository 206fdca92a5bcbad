// A day's work of a team in the web client: two users, each in a tab of their own, on a real
// server. The tests read what a person sees: texts, names, times and where things are.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>

#include "ChromiumTestSupport.h"
#include "Engine.h"
#include "FileUtil.h"
#include "HttpRequestProcessor.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "UserToRoomRelationEngine.h"
#include "UtcClock.h"
#include "WaitUntil.h"
#include "impl/WebSocketConnection.h"
#include "impl/WebSocketServer.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"

namespace {

// What the page lists, in its order: the texts of the messages.
const char kShownTexts[] =
    "Array.from(document.querySelectorAll('#messages .message')).map(m => {"
    "  var t = m.querySelector('.text'); return t ? t.textContent : ''; }).join('|')";

// Alice works in the fixture's own page, m_page, while bob acts either through a native client,
// bob(), or in a second tab from bobsPage. The helpers wait on what the page shows, because
// changes reach it some time after the action that caused them.
class ChromiumTeamWorkTest : public web_api_test::ChromiumFixture {
 protected:
  // Bob in a tab of his own, logged in through the form.
  std::unique_ptr<web_api_test::ChromiumPage> bobsPage(qint64 roomId = 10) {
    // The page is isolated from alice's, so that two users can be logged in at once. Tests where
    // bob has no room yet pass 0 as the room.
    auto page = newIsolatedPage();
    logIn(page.get(), QStringLiteral("bob"), QStringLiteral("bob-secret"), roomId);
    return page;
  }

  static bool waitForShown(web_api_test::ChromiumPage *page, const QString &texts) {
    // The texts go unescaped into a JavaScript string in single quotes. A line break must
    // therefore be passed as a backslash and an n, and a single quote would end the string early.
    // Only the tail goes through arg, so the script before it is not searched for place markers.
    return page->waitFor(QString::fromLatin1(kShownTexts) + QStringLiteral(" === '%1'").arg(texts));
  }

  // Types into the composer and sends with Enter.
  static void send(web_api_test::ChromiumPage *page, const QString &text) {
    // The text goes to whatever has the focus, so the composer is focused first. The closing
    // "true" gives the script a plain result, as focus() returns undefined.
    page->evaluate(QStringLiteral("document.getElementById('message-text').focus(); true"));
    page->insertText(text);
    page->pressKey(QStringLiteral("Enter"));
  }

  // The problems of the page, but those that `expected` names.
  static QStringList unexpectedProblems(web_api_test::ChromiumPage *page,
                                        const QString &expected = QString()) {
    QStringList problems = page->problems();
    // The guard matters: a QString contains the empty string, so without it an empty `expected`
    // would remove every problem and the check would pass whatever went wrong.
    if (!expected.isEmpty()) {
      problems.removeIf([&](const QString &problem) { return problem.contains(expected); });
    }
    return problems;
  }

  qint64 newestMessageId(qint64 roomId) {
    const auto ids = engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomId(roomId);
    // Newest means the highest id, not the latest change: the map is sorted by id and its last key
    // is taken. An empty map has no last key, so 0 is returned for a room without messages.
    return ids.isEmpty() ? 0 : ids.map().lastKey();
  }

  // Calls the engine directly instead of going through a client, so a test can fill a room before
  // anyone logs in, or under a clock of its own.
  void createMessage(qint64 userId, const QString &text, qint64 roomId = 10) {
    engine()->textMessageEngine()->createTextMessage(userId, roomId, 0, TextMessageType::Regular,
                                                     TextMarkupType::TextPlain, text,
                                                     TextMessageProperties());
  }
};

// The channel goes down under the open page the way a server restart takes it: the socket
// breaks, and until the test lets it, every new upgrade is refused.
TEST_F(ChromiumTeamWorkTest, WhatChangedWhileTheChannelWasDownShowsAfterItsReturn) {
  // Both ids are kept, as these two messages are changed by id while the page is offline.
  const qint64 edited = sendAsBob(QStringLiteral("before the gap"));
  const qint64 doomed = sendAsBob(QStringLiteral("deleted during the gap"));
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  ASSERT_TRUE(waitForShown(m_page.get(), QStringLiteral("before the gap|deleted during the gap")));
  // A mark on the window object is lost when the page loads anew, so finding it later proves that
  // the page recovered without a reload.
  m_page->evaluate(QStringLiteral("window.notReloaded = true"));

  // Serves as the context of the refusing connection and as the parent of the refused sockets, so
  // both end with it when the test does.
  QObject refusals;
  auto *webProcessor = static_cast<HttpRequestProcessor *>(processor());
  // The processor stops taking new channels before the open one is broken. In the other order a
  // quick reconnect could get through and the gap would never open.
  ASSERT_TRUE(QObject::disconnect(server(), &MorvekServer::newWebSocketConnection, webProcessor,
                                  &HttpRequestProcessor::handleWebSocketConnection));
  const QMetaObject::Connection refusing = QObject::connect(
      server(), &MorvekServer::newWebSocketConnection, &refusals, [&](QTcpSocket *socket) {
        // The slot now owns the socket; without a parent nobody here would delete it.
        socket->setParent(&refusals);
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n"
                      "Connection: close\r\n\r\n");
        // Qt closes the socket only after the pending bytes are written, so the 503 still goes
        // out.
        socket->disconnectFromHost();
      });
  const auto connections = processor()->webSocketServer()->connections();
  // The page has the one channel on this server, so the first entry is surely the one to break. It
  // is aborted rather than closed, which skips the closing handshake, as in a crash.
  ASSERT_EQ(connections.size(), 1);
  (*connections.begin())->webSocket()->abort();
  ASSERT_TRUE(m_page->waitFor(
      QStringLiteral("document.getElementById('connection-state').textContent === 'offline'")));

  // Two messages for the open room and one for room 11, so that both the list and the unread count
  // have something to catch up on.
  sendAsBob(QStringLiteral("posted during the gap"));
  sendAsBob(QStringLiteral("and another"));
  sendAsBob(QStringLiteral("elsewhere"), 11);
  const auto deleted = bob()->sendAndWaitForResponse(
      client_server_protocol::DeleteTextMessageRequest(bob()->nextRequestId(), doomed));
  // The response pointer is tested first, as it is null when no answer came.
  ASSERT_TRUE(deleted && !deleted->error().isError());
  const auto updated = bob()->sendAndWaitForResponse(client_server_protocol::UpdateTextMessageRequest(
      bob()->nextRequestId(), edited, TextMessageType::Regular, TextMarkupType::TextPlain,
      QStringLiteral("before the gap, edited"), TextMessageProperties().toByteArray()));
  ASSERT_TRUE(updated && !updated->error().isError());
  // The page still shows the old list, which proves that none of the changes reached it during the
  // gap. What appears later must come from the recovery.
  EXPECT_EQ(m_page->evaluate(QString::fromLatin1(kShownTexts)),
            QJsonValue(QStringLiteral("before the gap|deleted during the gap")));

  // The refusing slot goes before the processor returns; with both connected, one socket would be
  // answered twice.
  QObject::disconnect(refusing);
  QObject::connect(server(), &MorvekServer::newWebSocketConnection, webProcessor,
                   &HttpRequestProcessor::handleWebSocketConnection);
  // The edited message keeps its place, the deleted one is gone, and the two new ones follow in
  // the order they were sent.
  EXPECT_TRUE(waitForShown(
      m_page.get(), QStringLiteral("before the gap, edited|posted during the gap|and another")));
  // Counts the edit marks of each message. Only the first one was edited, hence 1,0,0.
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "Array.from(document.querySelectorAll('#messages .message')).map(m => "
                "m.querySelectorAll('.edited').length).join()")),
            QJsonValue(QStringLiteral("1,0,0")));
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.querySelector('.room[data-room-id=\"11\"] .unread').textContent === '1'")));
  // The && gives the state text only if the mark is still there. After a reload the result would
  // be false, which equals neither "online" nor any other text.
  EXPECT_EQ(m_page->evaluate(QStringLiteral("window.notReloaded === true && document"
                                            ".getElementById('connection-state').textContent")),
            QJsonValue(QStringLiteral("online")));
  // Live delivery goes on as before.
  sendAsBob(QStringLiteral("after the gap"));
  EXPECT_TRUE(waitForShown(
      m_page.get(),
      QStringLiteral("before the gap, edited|posted during the gap|and another|after the gap")));
  // The refused upgrades are the only complaints.
  EXPECT_EQ(unexpectedProblems(m_page.get(), QStringLiteral("/api/v1/events' failed")),
            QStringList());
  // The refused upgrades are expected as problems above, but they must not have thrown an
  // exception in the page's scripts.
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

TEST_F(ChromiumTeamWorkTest, MessagesShowAuthorTimeAndSideAndOnesOwnCanBeDeletedForBoth) {
  {
    // A message of another year shows its date; its tooltip the full date and time.
    FixedUtcClock clock(1741183629000);  // 2025-03-05 14:07:09 UTC, the browser's zone
    // Created while the fixed clock is in place; the block ends before the next message, which
    // gets the current time.
    createMessage(2, QStringLiteral("from last year"));
  }
  sendAsBob(QStringLiteral("from today"));
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  const auto bobPage = bobsPage();
  send(m_page.get(), QStringLiteral("mine"));
  // Both pages must show all three messages before anything is measured, or the arrays read below
  // could be too short.
  for (auto *page : {m_page.get(), bobPage.get()}) {
    ASSERT_TRUE(waitForShown(page, QStringLiteral("from last year|from today|mine")));
  }

  // Gives author, time, tooltip and ownership for each message. Browsers may put a narrow no-break
  // space before AM or PM, so all white space is turned into plain blanks before the texts are
  // compared.
  const QString metas = QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .message')).map(m => [m.querySelector("
      "'.author').textContent, m.querySelector('.time').textContent.replace(/\\s/g, ' '), "
      "m.querySelector('.time').title.replace(/\\s/g, ' '), m.classList.contains('own')])");
  const QJsonArray seenByAlice = m_page->evaluate(metas).toArray();
  // Stops the test here if messages are missing, since the lines below use fixed indexes.
  ASSERT_EQ(seenByAlice.size(), 3);
  EXPECT_EQ(seenByAlice[0].toArray(),
            QJsonArray({QStringLiteral("bob"), QStringLiteral("Mar 5, 2025, 2:07 PM"),
                        QStringLiteral("Wednesday, March 5, 2025 at 2:07:09 PM"), false}));
  EXPECT_EQ(seenByAlice[1][0].toString(), QStringLiteral("bob"));
  // A message of today shows its time alone, such as "2:07 PM". The actual time is unknown to the
  // test, so only its form is checked.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d [AP]M$"))
                  .match(seenByAlice[1][1].toString())
                  .hasMatch())
      << seenByAlice[1][1].toString().toStdString();
  EXPECT_EQ(seenByAlice[2][0].toString(), QStringLiteral("alice"));
  EXPECT_TRUE(seenByAlice[2][3].toBool());
  const QJsonArray seenByBob = bobPage->evaluate(metas).toArray();
  ASSERT_EQ(seenByBob.size(), 3);
  // The same messages from bob's side: the first two are his, and alice's is not.
  EXPECT_TRUE(seenByBob[0][3].toBool() && seenByBob[1][3].toBool() && !seenByBob[2][3].toBool());

  // One's own messages sit at the right edge of the list, the others' at the left.
  const QString sides = QStringLiteral(
      "(() => { var l = document.getElementById('messages'), list = l.getBoundingClientRect(),"
      "    right = list.left + l.clientLeft + l.clientWidth;"
      "  return Array.from(document.querySelectorAll('#messages .message')).map(m => {"
      "    var r = m.getBoundingClientRect();"
      "    return Math.abs(r.right - right) < 2 ? 'right' : Math.abs(r.left - list.left) < 2 "
      "      ? 'left' : 'middle'; }).join(' '); })()");
  // The script measures the right edge from the list's client area, which leaves out a scroll bar,
  // and allows less than 2 pixels of difference. Anything touching neither edge would read
  // "middle".
  EXPECT_EQ(m_page->evaluate(sides), QJsonValue(QStringLiteral("left left right")));
  EXPECT_EQ(bobPage->evaluate(sides), QJsonValue(QStringLiteral("right right left")));
  // Only one's own message offers to be deleted, once the room's permissions are in.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .delete-button')).map(b => "
      "b.closest('.message').querySelector('.text').textContent).join() === 'mine'")));

  const int before = messageCount(10);
  // Deleting takes two clicks, the second to confirm. The selectors pick the first own message,
  // and alice has just one.
  m_page->evaluate(QStringLiteral("document.querySelector('.message.own .delete-button').click();"
                                  "document.querySelector('.message.own .confirm-delete-button')"
                                  ".click(); true"));
  for (auto *page : {m_page.get(), bobPage.get()}) {
    EXPECT_TRUE(waitForShown(page, QStringLiteral("from last year|from today")));
    EXPECT_EQ(unexpectedProblems(page), QStringList());
    EXPECT_EQ(page->exceptions(), QStringList());
  }
  // The message is gone from the server too, not just hidden in the two pages.
  EXPECT_EQ(messageCount(10), before - 1);
}

TEST_F(ChromiumTeamWorkTest, FilesSentFromThePageArriveWholeAndDownloadWithoutLeavingTheChat) {
  QTemporaryDir files;
  QTemporaryDir downloads;
  ASSERT_TRUE(files.isValid() && downloads.isValid());
  // The array starts uninitialized and the loop below fills every byte of it. The fixed seed gives
  // the same content in each run.
  QByteArray big(1024 * 1024, Qt::Uninitialized);
  QRandomGenerator generator(91);
  for (char &byte : big) {
    // Values from 0 to 255 can occur, so a transfer that treated the file as text would damage it
    // and be noticed.
    byte = static_cast<char>(generator.bounded(256));
  }
  // The blanks and parentheses in the name have to survive both the upload and the download.
  const QString bigName = QStringLiteral("report 2026 (final).bin");
  const QString emptyName = QStringLiteral("empty.txt");
  ASSERT_TRUE(FileUtil::writeAll(files.filePath(bigName), big));
  ASSERT_TRUE(FileUtil::writeAll(files.filePath(emptyName), QByteArray()));
  {
    // The clock is set back by 24 hours, so the first message falls on the day before the second.
    FixedUtcClock yesterday(currentUtcMillis() - 24 * 3600 * 1000);
    createMessage(2, QStringLiteral("Can you send the report?"));
  }
  createMessage(1, QStringLiteral("Sure, a moment"));

  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  const auto bobPage = bobsPage();
  m_page->setFiles(QStringLiteral("#file-input"), {files.filePath(bigName), files.filePath(emptyName)});
  // One size is shown for both files together: 1024 * 1024 bytes read as 1.0 MB, and the empty
  // file adds nothing.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.getElementById('send-status').textContent === "
      "'To send: report 2026 (final).bin, empty.txt (1.0 MB)'")));
  send(m_page.get(), QStringLiteral("Here it is"));

  const QString attachments = QStringLiteral(
      "Array.from(document.querySelectorAll('#messages .message:last-child .attachment')).map(a =>"
      " a.querySelector('.file-name').textContent + ' ' + a.querySelector('.file-size')"
      ".textContent).join('|')");
  for (auto *page : {m_page.get(), bobPage.get()}) {
    EXPECT_TRUE(waitForShown(page, QStringLiteral("Can you send the report?|Sure, a moment|Here it is")));
    // Each file now has its own size, and the empty one is still listed, with 0 B.
    EXPECT_TRUE(page->waitFor(attachments +
                              QStringLiteral(" === 'report 2026 (final).bin 1.0 MB|empty.txt 0 B'")));
  }
  // The note about the files to send must be cleared once they are sent.
  EXPECT_EQ(m_page->evaluate(QStringLiteral("document.getElementById('send-status').textContent")),
            QJsonValue(QString()));

  // Bob opens both; his page stays as it was, and the files are the bytes that were sent.
  bobPage->allowDownloads(downloads.path());
  // The mark is set in the same script that clicks both links, so a page load caused by a click
  // would remove it.
  bobPage->evaluate(QStringLiteral("window.notReloaded = true; document.querySelectorAll("
                                   "'#messages .message:last-child .file-name').forEach(a => "
                                   "a.click()); true"));
  QByteArray downloadedBig;
  QByteArray downloadedEmpty;
  EXPECT_TRUE(test_support::waitUntil(
      [&] {
        // A download may be seen half written, so the big file counts only at its full size. For
        // the empty file the size says nothing, and its existence has to do.
        return FileUtil::readAll(downloads.filePath(bigName), &downloadedBig) &&
               downloadedBig.size() == big.size() &&
               QFile::exists(downloads.filePath(emptyName));
      },
      60000))
      << QDir(downloads.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
  // Compared inside EXPECT_TRUE, so that a failure does not print two arrays of a megabyte each.
  EXPECT_TRUE(downloadedBig == big);
  EXPECT_TRUE(FileUtil::readAll(downloads.filePath(emptyName), &downloadedEmpty));
  EXPECT_TRUE(downloadedEmpty.isEmpty());
  // Gives "/" only if the page was neither reloaded nor moved to the address of a file; a lost
  // mark gives false.
  EXPECT_EQ(bobPage->evaluate(QStringLiteral("window.notReloaded === true && location.pathname")),
            QJsonValue(QStringLiteral("/")));
  EXPECT_TRUE(waitForShown(bobPage.get(),
                           QStringLiteral("Can you send the report?|Sure, a moment|Here it is")));

  // The busy room, with a two-line message waiting in the composer.
  m_page->evaluate(QStringLiteral("document.getElementById('message-text').focus(); true"));
  m_page->insertText(QStringLiteral("Thanks! I will read it tonight"));
  // The second argument holds Shift down, so the line is broken and the message stays unsent. Its
  // text is needed again in the refusal check at the end.
  m_page->pressKey(QStringLiteral("Enter"), true);
  m_page->insertText(QStringLiteral("and answer tomorrow."));
  m_page->setViewport(1280, 800, false);
  // The new size takes effect some time after the call, so the picture waits until the page itself
  // reports it.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerHeight === 800")));
  m_page->screenshot(QStringLiteral("web_client_busy_room_1280x800.png"));
  m_page->setViewport(390, 844, true);
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerWidth === 390")));
  m_page->screenshot(QStringLiteral("web_client_busy_room_390x844.png"));

  // Checked before the refusal below, which adds a problem of its own on alice's page.
  for (auto *page : {m_page.get(), bobPage.get()}) {
    EXPECT_EQ(unexpectedProblems(page), QStringList());
    EXPECT_EQ(page->exceptions(), QStringList());
  }

  // A refusal reads as such, and the chosen files and the text stay for another try.
  engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(1, 10);
  // Alice was just taken out of the room, so the server must refuse this upload.
  m_page->setFiles(QStringLiteral("#file-input"), {files.filePath(emptyName)});
  // requestSubmit fires the form's submit event, so the page's own sending code runs; a plain
  // submit() would skip it.
  m_page->evaluate(QStringLiteral("document.getElementById('composer').requestSubmit(); true"));
  // Four things must hold at once: the error style, the message, the chosen file and the typed
  // text. Waiting for them together avoids checking the last two before the refusal has arrived.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "document.getElementById('send-status').className === 'error' && "
      "document.getElementById('send-status').textContent.startsWith('The files were not sent: ')"
      " && document.getElementById('file-input').files.length === 1 && "
      "document.getElementById('message-text').value.startsWith('Thanks!')")));
  // The failed upload request is expected on the page; any other problem still fails the test.
  EXPECT_EQ(unexpectedProblems(m_page.get(), QStringLiteral("/api/v1/share-files")),
            QStringList());
}

// Uses the same helpers on different data: addData is replaced, so alice, the rooms and the
// memberships the other tests use are not set up here.
class PeopleChromiumTest : public ChromiumTeamWorkTest {
 protected:
  // An administrator and bob, who share no room yet.
  void addData() override {
    // The user is written straight to the storage with the administrator flag set. The password is
    // stored as a hash, so the login form accepts "admin-secret".
    m_storage->userDao()->insertOrReplaceUser(
        User(1, QStringLiteral("admin"), User::passwordHashFromPassword(QStringLiteral("admin-secret")),
             UserStatus::Active, true, UserProperties(), 1000, 1000));
    addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
  }
};

TEST_F(PeopleChromiumTest, AnAdministratorOpensAPrivateRoomWithAUserFromThePeopleList) {
  // Room 0 stands for no room, as the administrator is in none yet.
  logIn(QStringLiteral("admin"), QStringLiteral("admin-secret"), 0);
  // The list names bob alone, so it leaves out the person looking at it.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral(
      "!document.getElementById('no-rooms').hidden && Array.from(document.querySelectorAll("
      "'#people .person')).map(p => p.textContent).join() === 'bob'")));
  const auto bobPage = bobsPage(0);

  m_page->evaluate(QStringLiteral("document.querySelector('#people .person').click(); true"));
  // The private room is titled with the other person's name: "bob" for the administrator and,
  // further down, "admin" for bob.
  ASSERT_TRUE(m_page->waitFor(QStringLiteral(
      "document.getElementById('room-title').textContent === 'bob' && "
      "!document.getElementById('composer').hidden")));
  send(m_page.get(), QStringLiteral("Hello bob"));
  // Nothing was clicked in bob's tab; the new room has to open there by itself.
  ASSERT_TRUE(bobPage->waitFor(QStringLiteral(
      "document.getElementById('room-title').textContent === 'admin'")));
  ASSERT_TRUE(waitForShown(bobPage.get(), QStringLiteral("Hello bob")));
  send(bobPage.get(), QStringLiteral("Hello admin"));
  EXPECT_TRUE(waitForShown(m_page.get(), QStringLiteral("Hello bob|Hello admin")));
  EXPECT_TRUE(waitForShown(bobPage.get(), QStringLiteral("Hello bob|Hello admin")));

  // Choosing bob again finds the room instead of making another.
  m_page->evaluate(QStringLiteral("document.querySelector('#people .person').click(); true"));
  EXPECT_TRUE(waitForShown(m_page.get(), QStringLiteral("Hello bob|Hello admin")));
  // The number of rooms, a blank and the error text are joined into one string, so "1 " means a
  // single room and no error.
  EXPECT_EQ(m_page->evaluate(QStringLiteral("document.querySelectorAll('#rooms .room').length + ' ' "
                                            "+ document.getElementById('people-error').textContent")),
            QJsonValue(QStringLiteral("1 ")));
  for (auto *page : {m_page.get(), bobPage.get()}) {
    EXPECT_EQ(unexpectedProblems(page), QStringList());
    EXPECT_EQ(page->exceptions(), QStringList());
  }
}

// The order of the steps matters here: each part starts from the composer and the messages the
// part before it has left.
TEST_F(ChromiumTeamWorkTest, ShiftEnterBreaksTheLineAndABlankMessageIsNotSent) {
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  m_page->evaluate(QStringLiteral("document.getElementById('message-text').focus(); true"));
  m_page->insertText(QStringLiteral("first line"));
  m_page->pressKey(QStringLiteral("Enter"), true);
  m_page->insertText(QStringLiteral("second line"));
  m_page->pressKey(QStringLiteral("Enter"));
  // The doubled backslash leaves a backslash and an n for JavaScript, which turns them into the
  // line break the page shows.
  ASSERT_TRUE(waitForShown(m_page.get(), QStringLiteral("first line\\nsecond line")));
  // Here the break is a real one: the stored text must hold it as a character and not in escaped
  // form.
  EXPECT_EQ(engine()->textMessageEngine()->textMessageByTextMessageId(newestMessageId(10)).text(),
            QStringLiteral("first line\nsecond line"));
  // Two lines are about 2 line heights tall and one is 1, so 1.5 tells them apart. If the height
  // is right, the result is the composer's text, which must be empty after sending; otherwise it
  // is false.
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "(() => { var t = document.querySelector('#messages .text'); return "
                "t.getBoundingClientRect().height > 1.5 * parseFloat(getComputedStyle(t)"
                ".lineHeight) && document.getElementById('message-text').value; })()")),
            QJsonValue(QString()));

  // Blanks and line breaks only: nothing goes out, and the next real message comes next.
  const int before = messageCount(10);
  // Builds a text of three blanks, a line break, a tab and a blank, and tries to send it.
  m_page->insertText(QStringLiteral("   "));
  m_page->pressKey(QStringLiteral("Enter"), true);
  m_page->insertText(QStringLiteral("\t "));
  m_page->pressKey(QStringLiteral("Enter"));
  m_page->evaluate(QStringLiteral("document.getElementById('message-text').value = ''; true"));
  // Without a blank to break at, 300 letters can fit only if the page wraps inside words.
  const QString longWord(300, QLatin1Char('w'));
  send(m_page.get(), longWord);
  ASSERT_TRUE(waitForShown(m_page.get(), QStringLiteral("first line\\nsecond line|") + longWord));
  // Counted after the long word has appeared. A blank message sent earlier would have shown up
  // before it and raised the count by 2.
  EXPECT_EQ(messageCount(10), before + 1);
  // The long word wraps inside its message.
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "Array.from(document.querySelectorAll('#messages .message, #messages .text'))"
                ".filter(e => e.scrollWidth > e.clientWidth + 1).length")),
            QJsonValue(0));

  // Logging out is quiet too.
  m_page->evaluate(QStringLiteral("document.getElementById('logout-button').click(); true"));
  // Logging out must bring the login page back without a new load of the page.
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
  // The server learns of the closed channel a little later, so its list of connections is polled
  // until it is empty.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return processor()->webSocketServer()->connections().isEmpty(); }));
  // A new load after the logout asks the server nothing it must refuse.
  ASSERT_TRUE(m_page->navigate(clientUrl()));
  ASSERT_TRUE(m_page->waitFor(QStringLiteral("!document.getElementById('login-page').hidden")));
  // Checked after the second load, so the requests made by a page that is logged out are covered
  // as well.
  EXPECT_EQ(unexpectedProblems(m_page.get()), QStringList());
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

TEST_F(ChromiumTeamWorkTest, TheListFollowsTheNewestMessageAndLoadsOlderOnesWhenScrolledUp) {
  // More messages than the page loads at first, so two further loads are needed to reach the
  // beginning.
  for (int i = 1; i <= 120; ++i) {
    createMessage(2, QStringLiteral("message %1").arg(i));
  }
  m_page->setViewport(390, 844, true);
  logIn(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  const QString count = QStringLiteral("document.querySelectorAll('#messages .message').length");
  // Scroll positions can be fractions, so a distance of less than 2 pixels counts as the bottom.
  const QString atBottom = QStringLiteral(
      "(() => { var l = document.getElementById('messages');"
      "  return l.scrollHeight - l.scrollTop - l.clientHeight < 2; })()");
  // The ?. gives undefined while the list is still empty, where a plain access would throw and
  // break the waiting.
  const QString lastShown = QStringLiteral(
      "document.querySelector('#messages .message:last-child .text')?.textContent");
  ASSERT_TRUE(m_page->waitFor(lastShown + QStringLiteral(" === 'message 120' && ") + atBottom));
  // Only the newest fifty are loaded, messages 71 to 120.
  EXPECT_EQ(m_page->evaluate(count), QJsonValue(50));

  // Wider, then narrow again: still at the newest message.
  m_page->setViewport(1280, 800, false);
  // The width and the position are waited for together, since the old layout could still be at the
  // bottom before the resize takes effect.
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerWidth === 1280 && ") + atBottom));
  m_page->setViewport(390, 844, true);
  EXPECT_TRUE(m_page->waitFor(QStringLiteral("innerWidth === 390 && ") + atBottom));
  sendAsBob(QStringLiteral("message 121"));
  // A new message arriving at the bottom must be followed. The page now holds 51 messages, 71 to
  // 121.
  EXPECT_TRUE(m_page->waitFor(lastShown + QStringLiteral(" === 'message 121' && ") + atBottom));

  // Up to the top: the fifty before come, and what was in view stays in view.
  const QString firstInView = QStringLiteral(
      "(() => { var m = Array.from(document.querySelectorAll('#messages .message')).find(m => "
      "  m.querySelector('.text').textContent === 'message 71'); var r = m.getBoundingClientRect(),"
      "  l = document.getElementById('messages').getBoundingClientRect();"
      "  return r.bottom > l.top && r.top < l.bottom; })()");
  m_page->evaluate(QStringLiteral("document.getElementById('messages').scrollTop = 0; true"));
  // The 51 shown and the fifty before them make 101, messages 21 to 121.
  EXPECT_TRUE(m_page->waitFor(count + QStringLiteral(" === 101")));
  // Message 71 was the first in the list before the load. If the scroll position were not
  // corrected, the added messages would push it out of view.
  EXPECT_EQ(m_page->evaluate(firstInView), QJsonValue(true));
  m_page->evaluate(QStringLiteral("document.getElementById('messages').scrollTop = 0; true"));
  // Only messages 1 to 20 were left, so the last load is a short one and brings the count to 121.
  EXPECT_TRUE(m_page->waitFor(count + QStringLiteral(" === 121")));
  EXPECT_EQ(m_page->evaluate(QStringLiteral(
                "document.querySelector('#messages .message .text').textContent")),
            QJsonValue(QStringLiteral("message 1")));
  EXPECT_EQ(unexpectedProblems(m_page.get()), QStringList());
  EXPECT_EQ(m_page->exceptions(), QStringList());
}

}  // namespace
