#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FirebaseOptions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [String projectId, String applicationId, String apiKey]: the new Firebase options, sent to
// Android sessions when the stored push options change them.
class FirebaseOptionsChangedEvent : public NetworkMessage {
 public:
  FirebaseOptionsChangedEvent();
  explicit FirebaseOptionsChangedEvent(const FirebaseOptions &firebaseOptions);

  static FirebaseOptionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const FirebaseOptions &firebaseOptions() const { return m_firebaseOptions; }

  bool operator==(const FirebaseOptionsChangedEvent &other) const = default;

 private:
  FirebaseOptions m_firebaseOptions;
};

}  // namespace client_server_protocol
