#pragma once

#include <QString>

#include "ArgList.h"
#include "WebClientOptions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_webClientOptions]: the stored options have changed.
class WebClientOptionsChangedEvent : public NetworkMessage {
 public:
  WebClientOptionsChangedEvent();
  explicit WebClientOptionsChangedEvent(const WebClientOptions &webClientOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // event itself is still read.
  static WebClientOptionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const WebClientOptions &webClientOptions() const { return m_webClientOptions; }

  bool operator==(const WebClientOptionsChangedEvent &other) const = default;

 private:
  WebClientOptions m_webClientOptions;
};

}  // namespace client_server_protocol
