/*
 * Keeps the wordings of a message by language and chooses one at each call of text(), so a change
 * of language also reaches objects that already exist. The current language is a single atomic
 * number for the whole process.
 */
#include "LocalizedText.h"

#include <atomic>

namespace {

// Relaxed access is enough, since no other data is published through this value.
std::atomic<qint32> g_currentLanguage{static_cast<qint32>(TextLanguage::English)};

const QString &sharedEmptyString() {
  static const QString empty;
  return empty;
}

}  // namespace

LocalizedText::LocalizedText(const char *german, const char *english, const char *spanish,
                             const char *french, const char *hungarian, const char *romanian,
                             const char *russian, const char *turkish, const char *ukrainian,
                             const char *chinese) {
  // The position here becomes the language code, so the order must match TextLanguage: the second
  // text gets code 1, English.
  const char *const texts[] = {german,   english, spanish, french,    hungarian,
                               romanian, russian, turkish, ukrainian, chinese};
  qint32 code = 0;
  for (const char *text : texts) {
    m_texts.insert(static_cast<TextLanguage>(code++), QString::fromUtf8(text));
  }
}

// Replaces a wording already held for that language.
void LocalizedText::insert(TextLanguage language, const QString &text) {
  m_texts.insert(language, text);
}

QString LocalizedText::text() const {
  const QString current = m_texts.value(currentLanguage());
  if (!current.isEmpty()) {
    return current;
  }
  const QString english = m_texts.value(TextLanguage::English);
  if (!english.isEmpty()) {
    return english;
  }
  return sharedEmptyString();
}

TextLanguage LocalizedText::currentLanguage() {
  return static_cast<TextLanguage>(g_currentLanguage.load(std::memory_order_relaxed));
}

void LocalizedText::setCurrentLanguage(TextLanguage language) {
  g_currentLanguage.store(static_cast<qint32>(language), std::memory_order_relaxed);
}
