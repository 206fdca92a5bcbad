/*
 * Checks which of its texts a LocalizedText returns for the current language. That language is
 * process-wide state, so a test that changes it would affect the ones after it, and the fixture
 * sets it back to English after each. The lookup tries the current language, then English, and
 * then gives an empty text.
 */
#include <gtest/gtest.h>

#include "LocalizedText.h"

namespace {

// Restores the process-wide language whatever a test does.
class LocalizedTextTest : public testing::Test {
 protected:
  void TearDown() override { LocalizedText::setCurrentLanguage(TextLanguage::English); }
};

// Nine of the texts are their own language code, so a result shows directly which entry was
// picked. The constructor takes the texts by position.
LocalizedText tenLanguages() {
  return LocalizedText("de", "en", "es", "fr", "hu", "ro", "ru", "tr", "uk", "中文");
}

TEST_F(LocalizedTextTest, StartsInEnglishAndFollowsTheCurrentLanguage) {
  // This holds whether the test runs first or after others, as TearDown puts English back.
  EXPECT_EQ(LocalizedText::currentLanguage(), TextLanguage::English);
  EXPECT_EQ(tenLanguages().text(), "en");

  const struct {
    TextLanguage language;
    QString expected;
  } rows[] = {
      {TextLanguage::German, "de"},    {TextLanguage::Spanish, "es"},
      {TextLanguage::French, "fr"},    {TextLanguage::Hungarian, "hu"},
      {TextLanguage::Romanian, "ro"},  {TextLanguage::Russian, "ru"},
      {TextLanguage::Turkish, "tr"},   {TextLanguage::Ukrainian, "uk"},
      {TextLanguage::Chinese, QString::fromUtf8("中文")},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.language));
    LocalizedText::setCurrentLanguage(row.language);
    EXPECT_EQ(tenLanguages().text(), row.expected);
  }
}

TEST_F(LocalizedTextTest, FallsBackToEnglishThenToEmpty) {
  LocalizedText::setCurrentLanguage(TextLanguage::French);

  LocalizedText missingFrench;
  missingFrench.insert(TextLanguage::English, "en");
  missingFrench.insert(TextLanguage::German, "de");
  // The German text is present but is not used, since English is the only fallback.
  EXPECT_EQ(missingFrench.text(), "en");

  LocalizedText emptyFrench = tenLanguages();
  // This replaces the French text set by the constructor. An empty text counts as missing, so the
  // lookup goes on to English.
  emptyFrench.insert(TextLanguage::French, QString());
  EXPECT_EQ(emptyFrench.text(), "en");

  LocalizedText neither;
  neither.insert(TextLanguage::German, "de");
  // With neither French nor English, the result is empty even though a German text exists.
  EXPECT_TRUE(neither.text().isEmpty());

  LocalizedText emptyEnglish;
  emptyEnglish.insert(TextLanguage::English, QString());
  EXPECT_TRUE(emptyEnglish.text().isEmpty());
  EXPECT_TRUE(LocalizedText().text().isEmpty());
}

// Under English, a filled German text does not stand in for an empty English one.
TEST_F(LocalizedTextTest, EmptyEnglishIsNotReplacedByAnotherLanguage) {
  LocalizedText table;
  table.insert(TextLanguage::German, "Fataler Fehler");
  table.insert(TextLanguage::English, QString());
  EXPECT_TRUE(table.text().isEmpty());
}

}  // namespace
