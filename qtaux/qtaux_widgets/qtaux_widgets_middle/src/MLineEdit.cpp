/*
 * Sets its font and input method hints once, on construction; everything else is plain QLineEdit.
 */
#include "MLineEdit.h"

#include "FontUtil.h"

MLineEdit::MLineEdit(QWidget *parent) : QLineEdit(parent) {
  setFont(FontUtil::withFallbackFamilies(FontUtil::applicationFont(), FontUtil::emojiFont()));
  setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
}
