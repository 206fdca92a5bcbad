/*
 * Carries one user's camera picture between its typed form and a two-item argument list. The image
 * bytes pass through both directions unchanged, with no decoding here. If either item cannot be
 * read, the arguments are logged and the null broadcast is returned.
 */
#include "video/CameraSnapshotBroadcast.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CameraSnapshotBroadcast::CameraSnapshotBroadcast()
    : NetworkMessage(NetworkMessageType::CameraSnapshotBroadcast, true) {}

CameraSnapshotBroadcast::CameraSnapshotBroadcast(qint64 userId,
                                                 const QByteArray &cameraSnapshotImageData)
    : NetworkMessage(NetworkMessageType::CameraSnapshotBroadcast, false),
      m_userId(userId),
      m_cameraSnapshotImageData(cameraSnapshotImageData) {}

CameraSnapshotBroadcast CameraSnapshotBroadcast::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The user id comes first because toArgs adds it first; a change to one order needs the same
  // change in the other.
  const qint64 userId = reader.read<qint64>();
  const QByteArray imageData = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CameraSnapshotBroadcast, args);
    return CameraSnapshotBroadcast();
  }
  return CameraSnapshotBroadcast(userId, imageData);
}

ArgList CameraSnapshotBroadcast::toArgs() const {
  ArgList args;
  args.addInt64(m_userId);
  args.addByteArray(m_cameraSnapshotImageData);
  return args;
}

QString CameraSnapshotBroadcast::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // The picture is shown by its byte count, which keeps image data out of the text.
  builder.add(QStringLiteral("m_cameraSnapshotImageData.size()"),
              QString::number(m_cameraSnapshotImageData.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
