#pragma once

#include <QString>

#include "ArgList.h"
#include "DirectoryServerOptions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_directoryServerOptions]: the stored options have changed.
class DirectoryServerOptionsChangedEvent : public NetworkMessage {
 public:
  DirectoryServerOptionsChangedEvent();
  explicit DirectoryServerOptionsChangedEvent(const DirectoryServerOptions &directoryServerOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // event itself is still read.
  static DirectoryServerOptionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }

  bool operator==(const DirectoryServerOptionsChangedEvent &other) const = default;

 private:
  DirectoryServerOptions m_directoryServerOptions;
};

}  // namespace client_server_protocol
