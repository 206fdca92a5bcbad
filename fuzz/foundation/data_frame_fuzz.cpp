// DataFrame reading of a byte stream that arrives in chunks whose sizes the input gives: the
// frames found, and what stays in the buffer, must not depend on how the stream was cut.
#include <QList>

#include "DataFrame.h"
#include "FuzzSupport.h"

namespace {

constexpr int kMaxDataLengths[] = {0, 1, 16, 100, 4096, 8388608};
constexpr int kMaxChunkSizes = 8;

// Every frame the buffer now holds; a read that consumed bytes without giving a frame (a bad
// checksum) is not the end.
void drain(QByteArray *buffer, int maxDataLength, QList<QByteArray> *frames,
           DataFrame::PayloadChecksum *checksum = nullptr) {
  for (;;) {
    const qsizetype before = buffer->size();
    const DataFrame frame = DataFrame::readFrom(buffer, maxDataLength, checksum);
    if (!frame.isNull()) {
      FUZZ_REQUIRE(frame.data().size() <= maxDataLength);
      frames->append(frame.data());
    } else if (buffer->size() == before) {
      // A reader sizes its buffer by the announced frame, which must be the one still missing.
      const qsizetype announced = DataFrame::announcedFrameSize(*buffer, maxDataLength);
      FUZZ_REQUIRE(announced < 0 || (announced > buffer->size() &&
                                     announced <= DataFrame::kHeaderSize + maxDataLength));
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const int maxDataLength =
      kMaxDataLengths[input.takeByte() % (sizeof kMaxDataLengths / sizeof kMaxDataLengths[0])];
  QList<int> chunkSizes;
  for (int count = input.takeByte() % kMaxChunkSizes + 1; count > 0; --count) {
    chunkSizes.append(input.takeByte() + 1);
  }
  const QByteArray stream = input.rest();

  // In chunks twice: once summing each frame's payload as it arrives, as a socket reader does.
  QList<QByteArray> framesInChunks;
  QByteArray buffer;
  QList<QByteArray> framesSummedInChunks;
  QByteArray summedBuffer;
  DataFrame::PayloadChecksum checksum;
  for (qsizetype at = 0, chunk = 0; at < stream.size(); ++chunk) {
    const qsizetype length = chunkSizes.at(chunk % chunkSizes.size());
    buffer.append(stream.mid(at, length));
    summedBuffer.append(stream.mid(at, length));
    at += length;
    drain(&buffer, maxDataLength, &framesInChunks);
    checksum.update(summedBuffer, maxDataLength);
    drain(&summedBuffer, maxDataLength, &framesSummedInChunks, &checksum);
  }
  FUZZ_REQUIRE(framesSummedInChunks == framesInChunks);
  FUZZ_REQUIRE(summedBuffer == buffer);

  QList<QByteArray> framesAtOnce;
  QByteArray whole = stream;
  drain(&whole, maxDataLength, &framesAtOnce);
  FUZZ_REQUIRE(framesInChunks == framesAtOnce);
  FUZZ_REQUIRE(buffer == whole);

  for (const QByteArray &frame : framesAtOnce) {
    QByteArray written = DataFrame(frame).toByteArray();
    const DataFrame again = DataFrame::readFrom(&written, maxDataLength);
    FUZZ_REQUIRE(!again.isNull() && again.data() == frame && written.isEmpty());
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray frames = DataFrame(QByteArray("hello")).toByteArray() +
                            DataFrame(QByteArray()).toByteArray() +
                            DataFrame(QByteArray(40, 'x')).toByteArray();
  QByteArray badChecksum = DataFrame(QByteArray("abc")).toByteArray();
  badChecksum[12] = char(badChecksum.at(12) + 1);
  // Limit index 4 (4096 bytes) unless said otherwise.
  return {
      FuzzInputWriter().byte(4).byte(0).byte(255).bytes(frames).toByteArray(),
      FuzzInputWriter().byte(4).byte(2).byte(0).byte(6).byte(2).bytes(frames).toByteArray(),
      FuzzInputWriter()
          .byte(4).byte(0).byte(3)
          .bytes(QByteArray("noise") + badChecksum + QByteArray("QORMADF") + frames)
          .toByteArray(),
      // Frames longer than the limit are skipped over.
      FuzzInputWriter().byte(2).byte(0).byte(9).bytes(frames).toByteArray(),
      FuzzInputWriter().byte(4).byte(0).byte(0).bytes(frames.left(20)).toByteArray(),
      // A frame followed by fewer bytes than its payload, a whole frame and a part of one.
      FuzzInputWriter()
          .byte(4).byte(1).byte(70).byte(200)
          .bytes(DataFrame(QByteArray(100, 'y')).toByteArray() + frames.left(40))
          .toByteArray(),
  };
}
