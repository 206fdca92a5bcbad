/*
 * Builds, reads and writes a message without items, so the null flag is the only state this code
 * sets or prints.
 */
#include "DataSyncRequiredEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DataSyncRequiredEvent::DataSyncRequiredEvent() : DataSyncRequiredEvent(true) {}

DataSyncRequiredEvent::DataSyncRequiredEvent(bool isNull)
    : NetworkMessage(NetworkMessageType::DataSyncRequiredEvent, isNull) {}

DataSyncRequiredEvent DataSyncRequiredEvent::fromArgs(const ArgList &) {
  // False marks the result as a real event; the default constructor would give a null one.
  return DataSyncRequiredEvent(false);
}

ArgList DataSyncRequiredEvent::toArgs() const { return ArgList(); }

QString DataSyncRequiredEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  return builder.toString();
}

}  // namespace client_server_protocol
