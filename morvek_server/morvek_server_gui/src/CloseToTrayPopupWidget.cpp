/*
 * Builds the notice as a menu with a title, a text with a check box, and an Ok entry. Only Ok
 * leads to onOkTriggered(), which stores the choice; closing the notice another way leaves the
 * setting as it was.
 */
#include "CloseToTrayPopupWidget.h"

#include <QAction>
#include <QVBoxLayout>

#include "ActionWidget.h"
#include "Config.h"
#include "DpiMetrics.h"
#include "GeneralConfig.h"
#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"
#include "MLabel.h"

CloseToTrayPopupWidget::CloseToTrayPopupWidget(QWidget *mainWindow) : MMenu(mainWindow) {
  m_dontShowAgain = new MCheckBox(QStringLiteral("Don't show this message again."), this);
  m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  setCentered(true);

  addTitle(QStringLiteral("Close Main Window"));

  const DpiMetrics metrics(this);
  auto *content = new QWidget(this);
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(metrics.scaled(QMargins(14, 10, 14, 18)));
  layout->setSpacing(metrics.scaled(20));
  auto *text = new MLabel(QStringLiteral("The main window will be hidden in the system tray on the taskbar. "
                                         "The application will continue to run."),
                          content);
  text->setWordWrap(true);
  layout->addWidget(text);
  m_dontShowAgain->setParent(content);
  layout->addWidget(m_dontShowAgain);
  addWidget(content);

  auto *ok = new QAction(QStringLiteral("Ok"));
  auto *okWidget = new ActionWidget(ok, this);
  okWidget->setAlignment(Qt::AlignHCenter);
  // The action was created without a parent; from here on it is deleted together with its entry.
  ok->setParent(okWidget);
  addWidget(okWidget);
  connect(ok, &QAction::triggered, this, &CloseToTrayPopupWidget::onOkTriggered);
}

// Reads the whole general section and changes one member, so the other general settings are
// written back as they were. With the box unticked and the notice already enabled, nothing is
// saved.
void CloseToTrayPopupWidget::onOkTriggered() {
  GeneralConfig general = GeneralConfig::getFrom(Config::global()->commonConfigSections());
  const bool show = !m_dontShowAgain->isChecked();
  if (show != general.m_showCloseToTrayNotification) {
    general.m_showCloseToTrayNotification = show;
    general.saveTo(Config::global());
  }
  // WA_DeleteOnClose makes this the end of the object's use, so the check box is read before it.
  close();
}
