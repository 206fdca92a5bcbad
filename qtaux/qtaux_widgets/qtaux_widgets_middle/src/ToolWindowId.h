#pragma once

#include <QString>

// Names a tool panel: `name` is also the settings key of its remembered geometry, `profile` the
// settings scope (empty: common), and `instance` tells several panels of one name apart.
struct ToolWindowId {
  QString name;
  QString profile;
  QString instance;

  ToolWindowId() = default;
  explicit ToolWindowId(const QString &name) : name(name) {}
  ToolWindowId(const QString &name, const QString &profile, const QString &instance)
      : name(name), profile(profile), instance(instance) {}

  bool isNull() const { return name.isNull() && profile.isNull() && instance.isNull(); }
  bool operator==(const ToolWindowId &) const = default;

  // `name`, or `name[instance]` when there is an instance.
  QString geometryKey() const {
    return instance.isEmpty() ? name : name + QLatin1Char('[') + instance + QLatin1Char(']');
  }
};

struct ToolWindowOptions {
  bool titleBarVisible = true;
  // Only a separate window of a non-null id keeps its geometry.
  bool rememberGeometry = false;
  // Only a non-null id can be undocked.
  bool undockable = true;
  bool separateWindow = false;
  bool alwaysMaximized = false;
  // The close buttons, and Escape (or Back) in the embedded form.
  bool closable = true;
  bool scrollable = true;
};
