#pragma once

#include "MButton.h"

// A small round button with the information glyph; a click opens an InfoButtonOverlay with its
// text (rich text, links clickable) beside it.
class InfoButton : public MButton {
  Q_OBJECT

 public:
  explicit InfoButton(const QString &infoText, QWidget *parent = nullptr);

  const QString &infoText() const { return m_infoText; }

 public slots:
  void onClicked();

 private:
  QString m_infoText;
};
