/*
 * Wraps one telemetry snapshot as a message with a single byte array item. TelemetrySnapshot does
 * its own packing and unpacking, while this class checks that the item is present and of the right
 * type.
 */
#include "telemetry/TelemetrySnapshotEvent.h"

#include <QByteArray>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TelemetrySnapshotEvent::TelemetrySnapshotEvent()
    : NetworkMessage(NetworkMessageType::TelemetrySnapshotEvent, true) {}

TelemetrySnapshotEvent::TelemetrySnapshotEvent(const TelemetrySnapshot &telemetrySnapshot)
    : NetworkMessage(NetworkMessageType::TelemetrySnapshotEvent, false),
      m_telemetrySnapshot(telemetrySnapshot) {}

TelemetrySnapshotEvent TelemetrySnapshotEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray snapshotBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TelemetrySnapshotEvent, args);
    return TelemetrySnapshotEvent();
  }
  return TelemetrySnapshotEvent(TelemetrySnapshot::fromByteArray(snapshotBytes));
}

ArgList TelemetrySnapshotEvent::toArgs() const {
  ArgList args;
  args.addByteArray(m_telemetrySnapshot.toByteArray());
  return args;
}

QString TelemetrySnapshotEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  // The flag is printed because the snapshot text alone cannot show whether the event is null: a
  // failed fromArgs() holds a default snapshot, while bytes that do not decode still give an event
  // that is not null.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_telemetrySnapshot"), m_telemetrySnapshot.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
