/*
 * Converts video frames, audio frames and server health figures to bytes and back. Most forms are
 * argument lists whose items are read in the order in which they were written; the old audio frame
 * instead has a fixed binary header followed by the raw data. A null frame is written as no bytes,
 * and empty bytes are read back as a default value. Readers fill their output only once the whole
 * form has passed its checks, so a false result leaves it unchanged.
 */
#include "impl/MediaFrameSerializers.h"

#include <QtEndian>

#include "ArgList.h"
#include "ArgReader.h"

namespace client_server_protocol_impl {
namespace {

// 7 fixed bytes, then two 8-byte integers: 7 + 8 + 8 = 23. The offsets 7 and 15 used below depend
// on this layout.
constexpr qsizetype kOldAudioHeaderSize = 23;
// The casts are needed because 0x80 and 0xBB do not fit a signed char, and braces forbid
// narrowing.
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
  // The count tells the reader where the layers stop and the original size begins. Two layers make
  // 3 + 2 * 3 + 1 = 10 items.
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
  // If the count claims 1,000,000 but two layers follow, the third round takes the original size
  // as a layer size, fails on the next read and ends the loop.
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
  // Catches an error from the loop as well as a missing original size, so the break above needs no
  // return of its own.
  if (r.hasError()) {
    return false;
  }
  *frame = SvcVideoFrame(sequenceNumber, isKeyFrame, layers, originalSize);
  return true;
}

QByteArray MorvekVideoFrameSerializer::toByteArray(const MorvekVideoFrame &frame) {
  if (frame.isNull()) {
    return {};
  }
  ArgList args;
  args.addInt8(static_cast<qint8>(frame.videoCodingFormat().toInt()));
  args.addByteArray(frame.encodedData());
  args.addInt32(frame.streamIndex());
  args.addBool(frame.isKeyFrame());
  args.addInt64(frame.duration());
  args.addInt64(frame.presentationTimestamp());
  args.addInt64(frame.decompressionTimestamp());
  // The time base travels as a QSize, used here simply as a pair of integers.
  args.addSize(frame.timestampsTimeBase());
  args.addByteArray(frame.auxiliaryData());
  return args.toByteArray();
}

bool MorvekVideoFrameSerializer::fromByteArray(const QByteArray &bytes, MorvekVideoFrame *frame) {
  if (bytes.isEmpty()) {
    *frame = MorvekVideoFrame();
    return true;
  }
  ArgReader r(bytes);
  // The number is turned into a VideoCodingFormat only after all items have been read without
  // error.
  const qint8 format = r.readInt8();
  const QByteArray encodedData = r.readByteArray();
  const qint32 streamIndex = r.readInt32();
  const bool isKeyFrame = r.readBool();
  const qint64 duration = r.readInt64();
  const qint64 presentation = r.readInt64();
  const qint64 decompression = r.readInt64();
  const QSize timeBase = r.readSize();
  const QByteArray auxiliaryData = r.readByteArray();
  if (r.hasError()) {
    return false;
  }
  *frame = MorvekVideoFrame(VideoCodingFormat::fromInt(format), encodedData, streamIndex,
                            isKeyFrame, duration, presentation, decompression, timeBase,
                            auxiliaryData);
  return true;
}

QByteArray MorvekAudioFrameSerializer::toByteArray(const MorvekAudioFrame &frame) {
  if (frame.isNull()) {
    return {};
  }
  ArgList args;
  args.addByteArray(frame.encodedData());
  // The unsigned 16-bit and 32-bit items keep the full range of both counters: 65535 goes through
  // unchanged, where a signed 16-bit item could not hold it.
  args.addUInt16(frame.rtpSequenceNumber());
  args.addUInt32(frame.rtpTimestamp());
  return args.toByteArray();
}

bool MorvekAudioFrameSerializer::fromByteArray(const QByteArray &bytes, MorvekAudioFrame *frame) {
  if (bytes.isEmpty()) {
    *frame = MorvekAudioFrame();
    return true;
  }
  ArgReader r(bytes);
  const QByteArray encodedData = r.readByteArray();
  const quint16 sequenceNumber = r.readUInt16();
  const quint32 timestamp = r.readUInt32();
  if (r.hasError()) {
    return false;
  }
  *frame = MorvekAudioFrame(encodedData, sequenceNumber, timestamp);
  return true;
}

// Builds the form by hand, without item tags or a length for the data. 10 bytes of encoded data
// give 33 bytes in all, and the reader takes whatever follows the header as data.
QByteArray OldMorvekAudioFrameSerializer::toByteArray(const OldMorvekAudioFrame &frame) {
  if (frame.isNull()) {
    return {};
  }
  const QByteArray data = frame.encodedData();
  // Left uninitialized because the fixed bytes, the two integers and the data together overwrite
  // the whole array.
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
  // The empty case has returned already, so byte 0 exists. The size must be checked before the
  // integers are read at offsets 7 and 15; exactly 23 bytes is valid and gives empty data.
  if (bytes.at(0) != 1 || bytes.size() < kOldAudioHeaderSize) {
    return false;
  }
  // The timestamp comes first in the bytes, while the constructor below takes the sequence number
  // first.
  const qint64 timestamp = qFromLittleEndian<qint64>(bytes.constData() + 7);
  const qint64 sequenceNumber = qFromLittleEndian<qint64>(bytes.constData() + 15);
  *frame = OldMorvekAudioFrame(bytes.mid(kOldAudioHeaderSize), sequenceNumber, timestamp);
  return true;
}

// Has no null case: a default value is written with all its items too, although the reader also
// accepts empty bytes.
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
  // Stands last, apart from the other disk figures, because the reader treats it as optional; an
  // item added after it would have to be optional as well.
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
  // A list that ends after the fifteenth item is still accepted and gives -1 for the free disk
  // space. If the item is there but has the wrong type, the check below refuses the list.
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
