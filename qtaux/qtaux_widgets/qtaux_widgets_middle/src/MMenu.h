#pragma once

#include "PopupBox.h"

class MAction;

namespace mmenu_impl {
class MMenuSection;
}

// An in-window popup menu: a column of sections holding titles, action rows and any other
// widgets, shown in an overlay over its host window. Triggering its menu action opens it; a menu
// opened from another menu's row replaces that menu.
class MMenu : public PopupBox {
  Q_OBJECT

 public:
  explicit MMenu(QWidget *parent = nullptr);

  void addTitle(const QString &text);
  void addWidget(QWidget *widget);
  MAction *menuAction() const { return m_menuAction; }

  // The current section, the last one; made on first use.
  mmenu_impl::MMenuSection *section();

 public slots:
  void onMenuActionTriggered();

 private:
  void rebuildLayout();

  MAction *m_menuAction;
};
