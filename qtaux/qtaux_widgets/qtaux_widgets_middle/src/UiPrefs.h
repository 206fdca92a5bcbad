#pragma once

#include <QMetaType>
#include <QSize>
#include <QString>

class QSettings;
class QWidget;

// Per-window preferences in the application's default settings store, under the group
// "profile/<name>/UiPrefs/<window key>" (or "common/UiPrefs/<window key>" without a profile).
class UiPrefs {
 public:
  UiPrefs(const QString &profileName, const QString &windowKey);

  int value(const QString &key, int defaultValue) const;
  void setValue(const QString &key, int value);

  // Puts the window back where it was stored, on a screen that still exists and fully inside
  // that screen's available area; a negative dimension picks the toolkit's default.
  void loadWindowGeometry(const QSize &defaultSize, const QSize &minimumSize, QWidget *window) const;
  void saveWindowGeometry(const QWidget *window);

  void enterGroups(QSettings &settings) const;

  const QString &profileName() const { return m_profileName; }
  const QString &windowKey() const { return m_windowKey; }

 private:
  QString m_profileName;
  QString m_windowKey;
};

// Sent after the preferences of a window were loaded (type 0) or saved (type 1); `prefs` lets the
// receiver read or write further values of the same window, during the emit only.
struct UiPrefsEvent {
  enum Type { Loaded = 0, Saved = 1 };
  int type = Loaded;
  UiPrefs *prefs = nullptr;
};

Q_DECLARE_METATYPE(UiPrefsEvent)
