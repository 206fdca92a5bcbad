#pragma once

#include <QLineEdit>

// A line edit in the application font with the emoji font as fallback, and input hints that keep
// platform input methods from capitalising, predicting or remembering what is typed.
class MLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MLineEdit(QWidget *parent = nullptr);
};
