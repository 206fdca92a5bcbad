#pragma once

#include <QWidget>

class MLabel;

namespace mmenu_impl {

// A centred, dimmed title line of a menu.
class MMenuTitleWidget : public QWidget {
  Q_OBJECT

 public:
  MMenuTitleWidget(const QString &text, QWidget *parent = nullptr);

  MLabel *label() const { return m_label; }

 private:
  MLabel *m_label;
};

}  // namespace mmenu_impl
