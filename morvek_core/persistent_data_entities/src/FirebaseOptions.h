#pragma once

#include <QString>

// The Firebase application identity that Android clients need to register for push; taken
// from the custom Android push options. Holds nothing secret. No null state.
class FirebaseOptions {
 public:
  // Three empty texts: the clients then use their built-in identity.
  FirebaseOptions() = default;
  FirebaseOptions(const QString &projectId, const QString &applicationId, const QString &apiKey)
      : m_projectId(projectId), m_applicationId(applicationId), m_apiKey(apiKey) {}

  const QString &projectId() const { return m_projectId; }
  const QString &applicationId() const { return m_applicationId; }
  const QString &apiKey() const { return m_apiKey; }

  bool operator==(const FirebaseOptions &other) const = default;

  QString toString() const;

 private:
  QString m_projectId;
  QString m_applicationId;
  QString m_apiKey;
};
