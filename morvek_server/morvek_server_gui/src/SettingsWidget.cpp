/*
 * Shows the general settings as check boxes and saves them at every toggle, with no confirming
 * step. The constructor creates the boxes, lays them out and loads the stored values; from then on
 * onCheckBoxToggled() writes the whole section back. Two boxes are indented because they depend on
 * the one above and are enabled only while it is checked.
 */
#include "SettingsWidget.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Config.h"
#include "DpiMetrics.h"
#include "GeneralConfig.h"
#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"

SettingsWidget::SettingsWidget(QWidget *parent) : QWidget(parent) {
  // The box is connected at once, before its stored value is loaded.
  const auto newBox = [this](const QString &text) {
    auto *box = new MCheckBox(text, this);
    connect(box, &MCheckBox::toggled, this, &SettingsWidget::onCheckBoxToggled);
    return box;
  };
  m_startAtSystemStartup = newBox(QStringLiteral("Start the Morvek server at system startup"));
  m_startMinimized = newBox(QStringLiteral("Start minimized in system tray"));
  m_closeToTray = newBox(QStringLiteral("Minimize to system tray on close"));
  m_showCloseToTrayNotification = newBox(QStringLiteral("Notify when minimized to system tray"));
  setWindowTitle(QStringLiteral("Settings"));

  const DpiMetrics metrics(this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(metrics.margins(5));
  layout->setSpacing(metrics.scaled(5));
  const auto addIndented = [&](MCheckBox *box) {
    auto *indented = new QVBoxLayout;
    indented->setContentsMargins(metrics.scaled(24), 0, 0, 0);
    indented->addWidget(box);
    layout->addLayout(indented);
  };
  layout->addWidget(m_startAtSystemStartup);
  addIndented(m_startMinimized);
  layout->addSpacing(metrics.scaled(8));
  layout->addWidget(m_closeToTray);
  addIndented(m_showCloseToTrayNotification);
  layout->addStretch(1);

  const GeneralConfig general = GeneralConfig::getFrom(Config::global()->commonConfigSections());
  // Without the blocker, the first box set would trigger a save while the later ones are still
  // unchecked, overwriting their stored values.
  const auto load = [](MCheckBox *box, bool checked) {
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
  };
  load(m_startAtSystemStartup, general.m_startAtSystemStartup);
  load(m_startMinimized, general.m_startMinimized);
  load(m_closeToTray, general.m_closeToTray);
  load(m_showCloseToTrayNotification, general.m_showCloseToTrayNotification);
  // Needed here because the blocked signals did not trigger it.
  updateEnabledStates();
}

// A disabled box keeps its check mark, so the choice is still saved and returns when its parent is
// checked again.
void SettingsWidget::updateEnabledStates() {
  m_startMinimized->setEnabled(m_startAtSystemStartup->isChecked());
  m_showCloseToTrayNotification->setEnabled(m_closeToTray->isChecked());
}

// The section is built from the boxes alone, so a setting added to GeneralConfig without a box
// here would be saved with its default.
void SettingsWidget::onCheckBoxToggled() {
  updateEnabledStates();
  GeneralConfig general;
  general.m_startAtSystemStartup = m_startAtSystemStartup->isChecked();
  general.m_startMinimized = m_startMinimized->isChecked();
  general.m_closeToTray = m_closeToTray->isChecked();
  general.m_showCloseToTrayNotification = m_showCloseToTrayNotification->isChecked();
  general.saveTo(Config::global());
}
