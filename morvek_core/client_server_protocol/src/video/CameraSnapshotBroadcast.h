#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_userId, ByteArray m_cameraSnapshotImageData]: a still camera picture of the user,
// relayed as parsed; the image is the clients' own encoding.
class CameraSnapshotBroadcast : public NetworkMessage {
 public:
  CameraSnapshotBroadcast();
  CameraSnapshotBroadcast(qint64 userId, const QByteArray &cameraSnapshotImageData);

  static CameraSnapshotBroadcast fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const QByteArray &cameraSnapshotImageData() const { return m_cameraSnapshotImageData; }

  bool operator==(const CameraSnapshotBroadcast &other) const = default;

 private:
  qint64 m_userId = 0;
  QByteArray m_cameraSnapshotImageData;
};

}  // namespace client_server_protocol
