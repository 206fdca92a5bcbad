#pragma once

#include <QString>

// What a permission watcher decided: granted, or denied with a reason that may be empty. The
// reason of a denial is what the request processing reports to the client.
class Permission {
 public:
  // Denied with no reason: what a watcher holds before its first computation.
  Permission() = default;
  Permission(bool isGranted, const QString &reason);

  bool isGranted() const { return m_isGranted; }
  const QString &reason() const { return m_reason; }

  // The flags and the reason texts character for character.
  bool operator==(const Permission &other) const = default;

  // "Permission granted." or "Permission denied: <reason>."; a granted permission never shows a
  // reason, and a reason ending with "." gets no second one.
  QString toString() const;

 private:
  bool m_isGranted = false;
  QString m_reason;
};
