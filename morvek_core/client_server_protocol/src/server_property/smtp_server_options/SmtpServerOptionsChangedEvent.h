#pragma once

#include <QString>

#include "ArgList.h"
#include "SmtpServerOptions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_smtpServerOptions]: the stored options have changed.
class SmtpServerOptionsChangedEvent : public NetworkMessage {
 public:
  SmtpServerOptionsChangedEvent();
  explicit SmtpServerOptionsChangedEvent(const SmtpServerOptions &smtpServerOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // event itself is still read.
  static SmtpServerOptionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

  bool operator==(const SmtpServerOptionsChangedEvent &other) const = default;

 private:
  SmtpServerOptions m_smtpServerOptions;
};

}  // namespace client_server_protocol
