#pragma once

#include <QByteArray>
#include <QString>

// The place for the iOS counterpart of the custom Android push options. It has no members yet,
// so every value is the same and its stored form is always empty.
class CustomPushOptionsForIOS {
 public:
  CustomPushOptionsForIOS() = default;

  // Ignores the bytes: older and newer stored forms alike give the one value.
  static CustomPushOptionsForIOS fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const { return QByteArray(); }

  bool operator==(const CustomPushOptionsForIOS &) const { return true; }

  // Always "CustomPushOptionsForIOS[]".
  QString toString() const;
};
