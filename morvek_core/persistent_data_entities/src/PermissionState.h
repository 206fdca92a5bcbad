#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The state of one permission flag; Inherited leaves it to the layer below.
// Stored and sent as its number, never its name.
class PermissionState {
 public:
  enum Value : qint8 {
    Denied = 0,
    Granted = 1,
    Inherited = 2,
  };

  constexpr PermissionState(Value value) : m_value(value) {}

  // Any other number gives Inherited, after one Critical log line.
  static PermissionState fromInt(int intValue);
  // Every member once, ascending.
  static const QList<PermissionState> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  // other when it decides (is not Inherited), else this state.
  PermissionState overriddenBy(PermissionState other) const;
  // The last state of the list that is not Inherited; Inherited when there is none.
  static PermissionState combine(const QList<PermissionState> &states);

  constexpr bool operator==(const PermissionState &other) const = default;

 private:
  Value m_value;
};
