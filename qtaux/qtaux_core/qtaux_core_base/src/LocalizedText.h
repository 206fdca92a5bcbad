#pragma once

#include <QMap>
#include <QString>

#include "TextLanguage.h"

// One message in several languages. The wording shown is the one of the process-wide current
// language, with English as the fallback.
class LocalizedText {
 public:
  LocalizedText() = default;
  // The ten wordings as UTF-8 literals, in the order of the language codes.
  LocalizedText(const char *german, const char *english, const char *spanish, const char *french,
                const char *hungarian, const char *romanian, const char *russian,
                const char *turkish, const char *ukrainian, const char *chinese);

  void insert(TextLanguage language, const QString &text);

  // The text of the current language; else the English one; else an empty string. An empty
  // text counts as missing.
  QString text() const;

  // Reading and setting may happen on any thread.
  static TextLanguage currentLanguage();
  static void setCurrentLanguage(TextLanguage language);

 private:
  QMap<TextLanguage, QString> m_texts;
};
