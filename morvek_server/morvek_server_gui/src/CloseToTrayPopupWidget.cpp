#include "CloseToTrayPopupWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Config.h"
#include "DpiMetrics.h"
#include "GeneralConfig.h"

CloseToTrayPopupWidget::CloseToTrayPopupWidget(QWidget *mainWindow) : QFrame(mainWindow, Qt::Popup) {
  m_dontShowAgain = new QCheckBox(QStringLiteral("Don't show this message again."), this);
  m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  setFrameShape(QFrame::StyledPanel);

  const DpiMetrics metrics(this);
  auto *layout = new QVBoxLayout(this);
  auto *title = new QLabel(QStringLiteral("Close Main Window"), this);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  layout->addWidget(title);

  auto *content = new QWidget(this);
  auto *contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(metrics.scaled(QMargins(14, 10, 14, 18)));
  contentLayout->setSpacing(metrics.scaled(20));
  auto *text = new QLabel(QStringLiteral("The main window will be hidden in the system tray on the taskbar. "
                                         "The application will continue to run."),
                          content);
  text->setWordWrap(true);
  contentLayout->addWidget(text);
  m_dontShowAgain->setParent(content);
  contentLayout->addWidget(m_dontShowAgain);
  layout->addWidget(content);

  auto *ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("ok"));
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &CloseToTrayPopupWidget::onOkTriggered);
}

void CloseToTrayPopupWidget::popup() {
  adjustSize();
  const QWidget *window = parentWidget();
  const QPoint centre = window->mapToGlobal(window->rect().center());
  move(centre - QPoint(width() / 2, height() / 2));
  show();
}

void CloseToTrayPopupWidget::onOkTriggered() {
  GeneralConfig general = GeneralConfig::getFrom(Config::global()->commonConfigSections());
  const bool show = !m_dontShowAgain->isChecked();
  if (show != general.m_showCloseToTrayNotification) {
    general.m_showCloseToTrayNotification = show;
    general.saveTo(Config::global());
  }
  close();
}
