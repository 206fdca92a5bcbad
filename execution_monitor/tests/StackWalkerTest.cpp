/*
 * Checks the text of single frames, the joining of frames into lines and a real walk of the test's
 * own stack. walkAtDepth builds a stack of known depth for the walk, while FixedWalker returns
 * prepared frames, so that joining is tested without the unwinder.
 */
#include <gmock/gmock.h>

#include "impl/StackWalkerImplLinux.h"

using namespace execution_monitor_impl;

// Exported (outside the anonymous namespace), out of line and recursive, so that its frames
// show up by name.
QList<StackFrame> walkAtDepth(int depth, int skip, int maximum);
// A call with depth n puts n + 1 frames of this function on the stack, for the depths n down to 0,
// and the innermost one starts the walk.
__attribute__((noinline)) QList<StackFrame> walkAtDepth(int depth, int skip, int maximum) {
  if (depth > 0) {
    QList<StackFrame> frames = walkAtDepth(depth - 1, skip, maximum);
    asm volatile("" ::: "memory");  // keeps the recursion from becoming a loop
    return frames;
  }
  return StackWalkerImplLinux(nullptr).walk(skip, maximum);
}

namespace {

TEST(StackFrameTest, TextForms) {
  // The rows leave out one part at a time: without a module the separator goes too, without a
  // function name the address stands in, and without a source file no line is shown.
  const struct {
    StackFrame frame;
    const char *text;
  } rows[] = {
      {{0x401000, "f(int)", "/usr/lib/libx.so", "x.cpp", 12},
       "/usr/lib/libx.so - f(int), line: 12"},
      {{0x401000, "f(int)", "", "x.cpp", 12}, "f(int), line: 12"},
      {{0x401000, "", "/bin/app", "", 0}, "/bin/app - 0x00401000()"},
      {{0x7f0012345678, "", "/bin/app", "", 0}, "/bin/app - 0x00007f0012345678()"},
      {{0, "", "", "", 0}, "0x00000000()"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.frame.toString(), QString::fromUtf8(row.text));
  }
  // The two sides of the width limit: the largest address with 8 digits and the smallest with 16.
  EXPECT_EQ(addressText(0xFFFFFFFF), "0xffffffff");
  EXPECT_EQ(addressText(0x100000000), "0x0000000100000000");
}

class FixedWalker : public StackWalkerImpl {
 public:
  explicit FixedWalker(QList<StackFrame> frames) : m_frames(std::move(frames)) {}
  // Ignores both limits, so the numbers passed to callStackText have no effect in these tests.
  QList<StackFrame> walk(int, int) override { return m_frames; }

 private:
  QList<StackFrame> m_frames;
};

TEST(StackWalkerTest, CallStackTextJoinsFramesByLine) {
  EXPECT_EQ(FixedWalker({}).callStackText(0, 150), "");
  EXPECT_EQ(FixedWalker({{1, "a", "", "", 0}}).callStackText(0, 150), "a");
  EXPECT_EQ(FixedWalker({{1, "a", "", "", 0}, {2, "", "m", "", 0}}).callStackText(0, 150),
            "a\nm - 0x00000002()");
}

TEST(StackWalkerTest, WalksTheCurrentThreadWithNamesAndLimits) {
  const QList<StackFrame> frames = walkAtDepth(3, 0, 150);
  // walk itself and four walkAtDepth frames make at least five. The assertion also keeps the at
  // calls below within the list.
  ASSERT_GE(frames.size(), 5);
  // The walk itself comes first, behind an interceptor of backtrace under AddressSanitizer.
  const bool walkFirst =
      frames.at(0).functionName.contains("StackWalkerImplLinux::walk") ||
      frames.at(1).functionName.contains("StackWalkerImplLinux::walk");
  EXPECT_TRUE(walkFirst);
  int named = 0;
  for (const StackFrame &frame : frames) {
    EXPECT_FALSE(frame.modulePath.isEmpty());
    EXPECT_TRUE(frame.sourceFile.isEmpty());
    named += frame.functionName.contains("walkAtDepth") ? 1 : 0;
  }
  // One frame for each of the depths 3, 2, 1 and 0.
  EXPECT_EQ(named, 4);

  // 301 recursive frames exceed the limit, so the walk stops at exactly 150.
  EXPECT_EQ(walkAtDepth(300, 0, 150).size(), 150);
  // Skipped frames count towards the limit: 150 - 10 = 140.
  EXPECT_EQ(walkAtDepth(300, 10, 150).size(), 140);
  const QList<StackFrame> skipped = walkAtDepth(3, 1, 150);
  // With one frame skipped, the list begins with what was the second frame of the full walk.
  EXPECT_EQ(skipped.at(0).functionName, frames.at(1).functionName);
}

}  // namespace
