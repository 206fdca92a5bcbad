/*
 * Checks the text view for server output: how it joins line breaks, how many blocks it keeps, and
 * which severity words it colours. Text goes in through appendText or appendLogLine, and the tests
 * read the result from the document's blocks. Colours come from a highlighter that attaches only
 * on a later turn of the event loop, so tests about marks call settle() before they add text.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "ProcessViewer.h"
#include "UtcClock.h"

namespace {

// The formatted ranges that the highlighter gave one block, as (start, length, text, background).
struct Mark {
  int start;
  int length;
  QColor text;
  QColor background;
  bool operator==(const Mark &) const = default;
};

std::vector<Mark> marksOf(const QTextBlock &block) {
  std::vector<Mark> marks;
  // A syntax highlighter puts its formats on the block's layout and leaves the character formats
  // of the text alone, so the marks have to be read here.
  for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
    marks.push_back({range.start, range.length, range.format.foreground().color(),
                     range.format.background().color()});
  }
  return marks;
}

// The highlighter takes over its document on the next turn of the event loop.
void settle() { QCoreApplication::processEvents(); }

// GoogleTest finds this function by its argument type and uses it to print readable marks when a
// comparison fails.
void PrintTo(const Mark &mark, std::ostream *out) {
  *out << "(" << mark.start << ", " << mark.length << ", " << mark.text.name().toStdString() << " on "
       << mark.background.name().toStdString() << ")";
}

TEST(ProcessViewerTest, LineBreakRunsCollapseToOneLineFeed) {
  ProcessViewer viewer(nullptr);
  viewer.appendText(QStringLiteral("first\r\n\r\nsecond\r\n"));
  // Runs collapse within one chunk, not across chunks. The text already ends in a line feed, and
  // this chunk of nothing but breaks adds one more, which leaves the blank line before "third".
  viewer.appendText(QStringLiteral("\r\n\n\r"));
  viewer.appendText(QStringLiteral("third\rfourth\n"));
  EXPECT_EQ(viewer.toPlainText(), QStringLiteral("first\nsecond\n\nthird\nfourth\n"));
}

TEST(ProcessViewerTest, KeepsTheNewestThousandBlocksAndScrollsToTheEnd) {
  ProcessViewer viewer(nullptr);
  viewer.resize(400, 300);
  // 1500 lines make 1501 blocks, counting the empty last one. Keeping 1000 leaves 999 lines, 502
  // to 1500.
  for (int i = 1; i <= 1500; ++i) {
    viewer.appendText(QStringLiteral("line %1\n").arg(i));
  }
  const QTextDocument *document = viewer.document();
  EXPECT_EQ(document->blockCount(), ProcessViewer::kMaxBlocks);
  // The last block is the empty one after the final line feed.
  EXPECT_EQ(document->firstBlock().text(), QStringLiteral("line 502"));
  EXPECT_EQ(document->lastBlock().previous().text(), QStringLiteral("line 1500"));
  // An undo history would hold on to the lines that were cut off.
  EXPECT_FALSE(document->isUndoAvailable());
  EXPECT_EQ(viewer.verticalScrollBar()->value(), viewer.verticalScrollBar()->maximum());
  // One chunk of many lines is cut the same way.
  QString chunk;
  for (int i = 1; i <= 2500; ++i) {
    chunk += QStringLiteral("chunk %1\r\n").arg(i);
  }
  // The same count for one chunk: of 2500 lines the last 999 stay, so the first is 2500 - 999 + 1
  // = 1502.
  viewer.appendText(chunk);
  EXPECT_EQ(document->blockCount(), ProcessViewer::kMaxBlocks);
  EXPECT_EQ(document->firstBlock().text(), QStringLiteral("chunk 1502"));
}

struct HighlightCase {
  const char *name;
  QString line;
  std::vector<Mark> marks;
};

TEST(ProcessViewerTest, MarksOnlyALeadingSeverityWord) {
  const QColor white(0xFF, 0xFF, 0xFF);
  const QColor black(0, 0, 0);
  // Starts count from the beginning of the line: "12:30:01:123 " takes 13 characters, so the mark
  // begins at 13. Digits, punctuation, bars and blanks may stand before the word, but other words
  // may not, and the word needs something after it.
  const HighlightCase cases[] = {
      {"critical in any case after a time", QStringLiteral("12:30:01:123 cRiTiCaL Server::run 12 - broken"),
       {{13, 8, white, QColor(0xFF, 0, 0)}}},
      {"fatal", QStringLiteral("Fatal: gone"), {{0, 5, white, QColor(0x80, 0, 0)}}},
      {"warning after bars and tabs", QStringLiteral("| 1.2\tWARNING x"), {{6, 7, black, QColor(0xFF, 0xFF, 0)}}},
      {"info", QStringLiteral("Info x"), {{0, 4, white, QColor(0, 0, 0xFF)}}},
      {"debug", QStringLiteral("01 Debug x"), {{3, 5, black, white}}},
      {"info alone, nothing after it", QStringLiteral("Info"), {}},
      {"a longer word", QStringLiteral("Informational x"), {}},
      {"the word after other words", QStringLiteral("Server Warning x"), {}},
      {"plain server output", QStringLiteral("TcpListener is waiting for incoming connections"), {}},
  };
  for (const HighlightCase &c : cases) {
    SCOPED_TRACE(c.name);
    ProcessViewer viewer(nullptr);
    settle();
    viewer.appendText(c.line + u'\n');
    EXPECT_EQ(viewer.document()->firstBlock().text(), c.line);
    EXPECT_EQ(marksOf(viewer.document()->firstBlock()), c.marks);
  }
}

TEST(ProcessViewerTest, LogLinesCarryTheSeverityAndTheirWordIsMarked) {
  // With the time fixed, the line written by the viewer and the one built for comparison carry the
  // same timestamp.
  const FixedUtcClock clock(1700000000000);
  ProcessViewer viewer(nullptr);
  settle();
  viewer.appendLogLine(LogSeverity::Warning, QStringLiteral("Process crashed. Exit code: 9."));
  const QTextBlock block = viewer.document()->firstBlock();
  const LogEvent expected(LogSeverity::Warning, QString(), QString(), QString(), 0,
                          QStringLiteral("Process crashed. Exit code: 9."), 1700000000000);
  EXPECT_EQ(block.text(), QString::fromUtf8(expected.formattedLine()));
  const qsizetype word = block.text().indexOf(QStringLiteral("Warning"));
  // Fails both when the word is missing, which gives -1, and when nothing stands before it.
  ASSERT_GT(word, 0);
  EXPECT_EQ(marksOf(block), (std::vector<Mark>{{static_cast<int>(word), 7, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0)}}));
}

}  // namespace
