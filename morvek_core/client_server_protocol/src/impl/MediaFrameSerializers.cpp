#include "impl/MediaFrameSerializers.h"

#include <QtEndian>

#include "ArgList.h"
#include "ArgReader.h"

namespace client_server_protocol_impl {
namespace {

constexpr qsizetype kOldAudioHeaderSize = 23;
constexpr char kOldAudioFixedBytes[7] = {0x01, 0x01, static_cast<char>(0x80),
                                         static_cast<char>(0xBB), 0x01, 0x0A, 0x00};

}  // namespace

QByteArray SvcVideoFrameSerializer::toByteArray(const SvcVideoFrame &frame) {
  if (frame.isNull()) {
    return {};
  }
  const QList<SvcVideoFrameLayer> layers = frame.layers();
  ArgList args;
  args.addInt32(frame.sequenceNumber());
  args.addBool(frame.isKeyFrame());
  args.addInt32(static_cast<qint32>(layers.size()));
  for (const SvcVideoFrameLayer &layer : layers) {
    args.addSize(layer.size());
    args.addInt32(layer.opaqueValue());
    args.addByteArray(layer.encodedData());
  }
  args.addSize(frame.originalSize());
  return args.toByteArray();
}

bool SvcVideoFrameSerializer::fromByteArray(const QByteArray &bytes, SvcVideoFrame *frame) {
  if (bytes.isEmpty()) {
    *frame = SvcVideoFrame();
    return true;
  }
  ArgReader r(bytes);
  const qint32 sequenceNumber = r.readInt32();
  const bool isKeyFrame = r.readBool();
  const qint32 layerCount = r.readInt32();
  // No reserve by the count: it comes from outside and the items end the loop first.
  QList<SvcVideoFrameLayer> layers;
  for (qint32 k = 0; k < layerCount && !r.hasError(); ++k) {
    const QSize size = r.readSize();
    const qint32 opaqueValue = r.readInt32();
    const QByteArray data = r.readByteArray();
    if (r.hasError()) {
      break;
    }
    layers.append(SvcVideoFrameLayer(size, opaqueValue, data));
  }
  const QSize originalSize = r.readSize();
  if (r.hasError()) {
    return false;
  }
  *frame = SvcVideoFrame(sequenceNumber, isKeyFrame, layers, originalSize);
  return true;
}

QByteArray OldMorvekAudioFrameSerializer::toByteArray(const OldMorvekAudioFrame &frame) {
  if (frame.isNull()) {
    return {};
  }
  const QByteArray data = frame.encodedData();
  QByteArray bytes(kOldAudioHeaderSize + data.size(), Qt::Uninitialized);
  char *out = bytes.data();
  std::copy(std::begin(kOldAudioFixedBytes), std::end(kOldAudioFixedBytes), out);
  qToLittleEndian<qint64>(frame.timestampUtcMillis(), out + 7);
  qToLittleEndian<qint64>(frame.sequenceNumber(), out + 15);
  std::copy(data.cbegin(), data.cend(), out + kOldAudioHeaderSize);
  return bytes;
}

bool OldMorvekAudioFrameSerializer::fromByteArray(const QByteArray &bytes,
                                                  OldMorvekAudioFrame *frame) {
  if (bytes.isEmpty()) {
    *frame = OldMorvekAudioFrame();
    return true;
  }
  if (bytes.at(0) != 1 || bytes.size() < kOldAudioHeaderSize) {
    return false;
  }
  const qint64 timestamp = qFromLittleEndian<qint64>(bytes.constData() + 7);
  const qint64 sequenceNumber = qFromLittleEndian<qint64>(bytes.constData() + 15);
  *frame = OldMorvekAudioFrame(bytes.mid(kOldAudioHeaderSize), sequenceNumber, timestamp);
  return true;
}

QByteArray MorvekServerHealthSerializer::toByteArray(const MorvekServerHealth &health) {
  ArgList args;
  args.addInt64(health.serverUptimeInMillis());
  args.addInt64(health.samplingTimestampInMillis());
  args.addInt64(health.totalDiskSpaceInBytes());
  args.addInt64(health.diskSpaceUsedByDatabaseInBytes());
  args.addInt64(health.diskSpaceUsedByAttachmentsInBytes());
  args.addInt64(health.totalRamInBytes());
  args.addInt64(health.freeRamInBytes());
  args.addInt64(health.ramUsedByCurrentProcessInBytes());
  args.addDouble(health.totalCpuUsageInPercents());
  args.addDouble(health.cpuUsageByCurrentProcessInPercents());
  args.addDouble(health.cpuUsageByMainThreadInPercents());
  args.addInt32(health.tcpDataInputInBytesPerSecond());
  args.addInt32(health.tcpDataOutputInBytesPerSecond());
  args.addInt32(health.udpDataInputInBytesPerSecond());
  args.addInt32(health.udpDataOutputInBytesPerSecond());
  args.addInt64(health.freeDiskSpaceInBytes());
  return args.toByteArray();
}

bool MorvekServerHealthSerializer::fromByteArray(const QByteArray &bytes,
                                                 MorvekServerHealth *health) {
  if (bytes.isEmpty()) {
    *health = MorvekServerHealth();
    return true;
  }
  ArgReader r(bytes);
  const qint64 uptime = r.readInt64();
  const qint64 sampling = r.readInt64();
  const qint64 totalDisk = r.readInt64();
  const qint64 database = r.readInt64();
  const qint64 attachments = r.readInt64();
  const qint64 totalRam = r.readInt64();
  const qint64 freeRam = r.readInt64();
  const qint64 processRam = r.readInt64();
  const double totalCpu = r.readDouble();
  const double processCpu = r.readDouble();
  const double mainThreadCpu = r.readDouble();
  const qint32 tcpIn = r.readInt32();
  const qint32 tcpOut = r.readInt32();
  const qint32 udpIn = r.readInt32();
  const qint32 udpOut = r.readInt32();
  const qint64 freeDisk = r.hasNext() ? r.readInt64() : -1;
  if (r.hasError()) {
    return false;
  }
  *health = MorvekServerHealth(uptime, sampling, totalDisk, freeDisk, database, attachments,
                               totalRam, freeRam, processRam, totalCpu, processCpu, mainThreadCpu,
                               tcpIn, tcpOut, udpIn, udpOut);
  return true;
}

}  // namespace client_server_protocol_impl
