#pragma once

#include <QString>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// No items: the server tells a client to synchronise its data again.
class DataSyncRequiredEvent : public NetworkMessage {
 public:
  // The null event.
  DataSyncRequiredEvent();
  explicit DataSyncRequiredEvent(bool isNull);

  // Reads nothing and never fails.
  static DataSyncRequiredEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const DataSyncRequiredEvent &other) const = default;
};

}  // namespace client_server_protocol
