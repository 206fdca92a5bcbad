/*
 * Titles and widgets are appended to the last section, which section() creates on demand together
 * with the column layout. Triggering the menu action opens the menu through PopupBox, either over
 * the window of the menu it is nested in or by popup().
 */
#include "MMenu.h"

#include <QDebug>
#include <QVBoxLayout>

#include "DpiMetrics.h"
#include "MAction.h"
#include "OverlayWidget.h"
#include "impl/MMenuSection.h"
#include "impl/MMenuTitleWidget.h"

using mmenu_impl::MMenuSection;
using mmenu_impl::MMenuTitleWidget;

MMenu::MMenu(QWidget *parent) : PopupBox(parent), m_menuAction(new MAction(this)) {
  setTrackContentSize(true);
  connect(m_menuAction, &QAction::triggered, this, &MMenu::onMenuActionTriggered);
}

MMenuSection *MMenu::section() {
  const auto sections = findChildren<MMenuSection *>(QString(), Qt::FindDirectChildrenOnly);
  if (!sections.isEmpty()) {
    return sections.last();
  }
  auto *section = new MMenuSection(this);
  rebuildLayout();
  return section;
}

void MMenu::rebuildLayout() {
  // A widget can have only one layout, so the old one must go first. Deleting it leaves the
  // widgets alone, and they are added again in child order.
  delete layout();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(DpiMetrics(this).scaled(6));
  for (QObject *child : children()) {
    if (auto *widget = qobject_cast<QWidget *>(child)) {
      layout->addWidget(widget);
    }
  }
}

void MMenu::addTitle(const QString &text) { section()->insertWidget(-1, new MMenuTitleWidget(text, this)); }

void MMenu::addWidget(QWidget *widget) { section()->insertWidget(-1, widget); }

void MMenu::onMenuActionTriggered() {
  if (auto *parentMenu = qobject_cast<MMenu *>(parent())) {
    // The deletion waits for the event loop, so the parent chain can still be walked here to find
    // the overlay holding the parent menu and, through it, the host window.
    parentMenu->deleteLater();
    for (QObject *object = parentMenu->parent(); object; object = object->parent()) {
      if (auto *overlay = qobject_cast<OverlayWidget *>(object)) {
        showInOverlay(overlay->parentWidget());
        return;
      }
    }
    qCritical() << "OverlayWidget not found in parent chain";
    // Out of the dying parent, so that the popup goes over the active window and survives it.
    setParent(nullptr);
  }
  popup();
}
