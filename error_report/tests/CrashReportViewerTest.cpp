/*
 * Runs a table of command lines through the parser that picks the crash report file out of argv,
 * then pins the option's spelling. The word after the option is the file, words around the pair
 * are ignored, and a missing option or file gives an empty string.
 */
#include <gmock/gmock.h>
#include <vector>

#include "CrashReportViewer.h"

namespace {

TEST(CrashReportViewerTest, TheReportFileFollowsTheOption) {
  struct Case {
    std::vector<const char *> arguments;
    const char *reportFile;
  };
  const Case cases[] = {
      {{"morvek_server_gui"}, ""},
      {{"morvek_server_gui", "--show-crash-report", "/tmp/a b/crash.log"}, "/tmp/a b/crash.log"},
      {{"morvek_server_gui", "-x", "--show-crash-report", "crash.log", "more"}, "crash.log"},
      // Without a file the program starts as usual.
      {{"morvek_server_gui", "--show-crash-report"}, ""},
      // The program's own name is no option.
      {{"--show-crash-report", "crash.log"}, ""},
  };
  for (const Case &c : cases) {
    std::vector<char *> argv;
    for (const char *argument : c.arguments) {
      argv.push_back(const_cast<char *>(argument));
    }
    // The trace shows just the argument count, so the last two cases, with two arguments each,
    // look alike in a failure.
    SCOPED_TRACE(c.arguments.size());
    EXPECT_EQ(CrashReportViewer::reportFileArgument(int(argv.size()), argv.data()),
              QString::fromUtf8(c.reportFile));
  }
  EXPECT_EQ(CrashReportViewer::option(), QStringLiteral("--show-crash-report"));
}

}  // namespace
