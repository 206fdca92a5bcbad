/*
 * Checks the extraction of ZIP archives held in memory into a map from entry name to content. Two
 * embedded archives supply the names and attributes under test, and one test damages a copy of the
 * first. Each test compares the map after the call and keeps a log capture alive across it, so
 * that the messages, or their absence, count as part of the result.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ZipUtil.h"

namespace {

// Written by Python's zipfile: "dir/" (a directory entry), "dir/a.txt" stored "alpha",
// "web\index.html" deflated, "empty.bin" empty, and "dir\a.txt" deflated "beta" last.
const QByteArray &pythonArchive() {
  static const QByteArray bytes = QByteArray::fromBase64(
      "UEsDBBQAAAAAAAAAIQAAAAAAAAAAAAAAAAAEAAAAZGlyL1BLAwQUAAAAAACLKJBdajng0AUAAAAFAAAA"
      "CQAAAGRpci9hLnR4dGFscGhhUEsDBBQAAAAIAIsokF0El4YsFAAAAEgAAAAOAAAAd2ViXGluZGV4Lmh0"
      "bWyzySjJzbHLSM3JybfRB7NtyBIBAFBLAwQUAAAAAACLKJBdAAAAAAAAAAAAAAAACQAAAGVtcHR5LmJp"
      "blBLAwQUAAAACACLKJBdYwSRjwYAAAAEAAAACQAAAGRpclxhLnR4dEtKLUkEAFBLAQIUAxQAAAAAAAAA"
      "IQAAAAAAAAAAAAAAAAAEAAAAAAAAAAAAAACAAQAAAABkaXIvUEsBAhQDFAAAAAAAiyiQXWo54NAFAAAA"
      "BQAAAAkAAAAAAAAAAAAAAIABIgAAAGRpci9hLnR4dFBLAQIUAxQAAAAIAIsokF0El4YsFAAAAEgAAAAO"
      "AAAAAAAAAAAAAACAAU4AAAB3ZWJcaW5kZXguaHRtbFBLAQIUAxQAAAAAAIsokF0AAAAAAAAAAAAAAAAJ"
      "AAAAAAAAAAAAAACAAY4AAABlbXB0eS5iaW5QSwECFAMUAAAACACLKJBdYwSRjwYAAAAEAAAACQAAAAAA"
      "AAAAAAAAgAG1AAAAZGlyXGEudHh0UEsFBgAAAAAFAAUAEwEAAOIAAAAAAA==");
  return bytes;
}

TEST(ZipUtilTest, ExtractsFileEntriesUnderForwardSlashNames) {
  // "stale" is missing from the expected map: a successful extraction replaces what the caller's
  // map held instead of adding to it.
  QMap<QString, QByteArray> files{{"stale", "replaced"}};
  test_support::LogCapture capture;
  ASSERT_TRUE(ZipUtil::extractToMemory(pythonArchive(), &files));
  const QMap<QString, QByteArray> expected{
      {"dir/a.txt", "beta"},  // the later "dir\a.txt" replaces "dir/a.txt"
      {"web/index.html", QByteArray("<html>hello</html>").repeated(4)},
      {"empty.bin", ""},
  };
  // Comparing whole maps also shows that the entry "dir/" gave no key, while the empty file did
  // give one.
  EXPECT_EQ(files, expected);
  EXPECT_TRUE(capture.isEmpty());
}

// Written by Python's zipfile: "dir\" (empty, no directory attribute), "folder" (empty, MS-DOS
// directory attribute 0x10), "readonly.txt" stored "kept" with the read-only attribute 0x01,
// and "dir\b.txt" stored "beta" from a Unix host.
const QByteArray &directoryMarksArchive() {
  static const QByteArray bytes = QByteArray::fromBase64(
      "UEsDBBQAAAAAAAAAIVgAAAAAAAAAAAAAAAAEAAAAZGlyXFBLAwQUAAAAAAAAACFYAAAAAAAAAAAAAAAA"
      "BgAAAGZvbGRlclBLAwQUAAAAAAAAACFYBmoo+wQAAAAEAAAADAAAAHJlYWRvbmx5LnR4dGtlcHRQSwME"
      "FAAAAAAAAAAhWGMEkY8EAAAABAAAAAkAAABkaXJcYi50eHRiZXRhUEsBAhQAFAAAAAAAAAAhWAAAAAAA"
      "AAAAAAAAAAQAAAAAAAAAAAAAAIABAAAAAGRpclxQSwECFAAUAAAAAAAAACFYAAAAAAAAAAAAAAAABgAA"
      "AAAAAAAAABAAAAAiAAAAZm9sZGVyUEsBAhQAFAAAAAAAAAAhWAZqKPsEAAAABAAAAAwAAAAAAAAAAAAB"
      "AAAARgAAAHJlYWRvbmx5LnR4dFBLAQIUAxQAAAAAAAAAIVhjBJGPBAAAAAQAAAAJAAAAAAAAAAAAAACk"
      "AXQAAABkaXJcYi50eHRQSwUGAAAAAAQABADXAAAAnwAAAAAA");
  return bytes;
}

TEST(ZipUtilTest, BackslashAndAttributeDirectoriesAreNoKeys) {
  QMap<QString, QByteArray> files;
  test_support::LogCapture capture;
  ASSERT_TRUE(ZipUtil::extractToMemory(directoryMarksArchive(), &files));
  // Of the four entries, "dir\" is dropped for its trailing backslash and "folder" for its
  // attribute alone. The read-only attribute must not be taken for a directory mark, and the
  // backslash in "dir\b.txt" becomes a slash.
  const QMap<QString, QByteArray> expected{{"readonly.txt", "kept"}, {"dir/b.txt", "beta"}};
  EXPECT_EQ(files, expected);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ZipUtilTest, BytesThatAreNoArchiveFailToOpen) {
  // The second input begins with the signature of a ZIP entry, so the first bytes alone do not
  // make an archive. Both inputs end in the same debug message and leave the map as it was.
  for (const QByteArray &bytes : {QByteArray(), QByteArray("PK\x03\x04 not really a zip")}) {
    test_support::LogCapture capture;
    QMap<QString, QByteArray> files{{"kept", "yes"}};
    EXPECT_FALSE(ZipUtil::extractToMemory(bytes, &files));
    EXPECT_EQ(files.keys(), QStringList{"kept"});
    EXPECT_EQ(capture.texts(QtDebugMsg), QStringList{"Failed to open ZIP from memory"});
  }
}

TEST(ZipUtilTest, CorruptedEntryFailsWithTheLibraryText) {
  QByteArray corrupted = pythonArchive();
  // "alpha" is stored uncompressed, so a plain search finds it in the archive. The check on the
  // position keeps the write below inside the array if the search returned -1.
  const qsizetype at = corrupted.indexOf("alpha");
  ASSERT_GE(at, 0);
  corrupted[at] = 'A';  // the stored bytes no longer match their CRC

  test_support::LogCapture capture;
  QMap<QString, QByteArray> files{{"kept", "yes"}};
  EXPECT_FALSE(ZipUtil::extractToMemory(corrupted, &files));
  // One bad entry fails the whole extraction: none of the intact entries may show up as a key.
  EXPECT_EQ(files.keys(), QStringList{"kept"});
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Cannot open zip archive: \"CRC error\""});
}

}  // namespace
