#include "SystemTrayIconContextMenu.h"

#include <QCoreApplication>
#include <QCursor>

#include "Glyphs.h"
#include "SvgIcon.h"
#include "SystemTrayIcon.h"
#include "WidgetUtil.h"

SystemTrayIconContextMenu::SystemTrayIconContextMenu(SystemTrayIcon *trayIcon) : QMenu(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget *mainWindow = trayIcon->mainWindow();
  addAction(QStringLiteral("Show / Hide"), this, [mainWindow] { toggleWindowVisibility(mainWindow); });
  addSeparator();
  addAction(Glyphs::quit().toIcon(), QStringLiteral("Quit"), QCoreApplication::instance(), &QCoreApplication::quit);
}

void SystemTrayIconContextMenu::popup() { QMenu::popup(QCursor::pos()); }
