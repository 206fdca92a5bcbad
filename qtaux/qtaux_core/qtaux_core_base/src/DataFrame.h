#pragma once

#include <QByteArray>

// One record of a byte stream: the signature "QORMADF:", the payload length, a checksum of
// the payload, then the payload. The default frame is the null frame (no frame).
class DataFrame {
 public:
  DataFrame() = default;
  explicit DataFrame(const QByteArray &data);

  bool isNull() const { return m_isNull; }
  QByteArray data() const { return m_data; }
  QByteArray toByteArray() const;
  // The frame whose payload is prefix followed by rest, without the payload being put together
  // on its own first. A rest that nobody else shares becomes the frame itself, grown by the
  // header, so that a large payload needs no second buffer.
  static QByteArray frameOf(QByteArrayView prefix, QByteArray rest);

  // Takes at most one frame off the front of the buffer, or returns the null frame. Removes
  // every byte it consumed or discarded; an incomplete frame stays in place, and of a buffer
  // without a signature only the last 7 bytes stay, the only ones that could start one.
  // Payloads longer than maxDataLength are refused.
  static DataFrame readFrom(QByteArray *buffer, int maxDataLength);

  // The checksum of the payload bytes of the frame at the front of a buffer that have arrived
  // so far, taken while they are fresh, so that a large frame is not read once more when whole.
  class PayloadChecksum {
   public:
    // Extends the sum over the payload bytes the buffer now holds. Between two resets the
    // buffer may only grow at its end: its front is the same frame's at every call.
    void update(QByteArrayView buffer, int maxDataLength);
    void reset() { *this = PayloadChecksum(); }

   private:
    friend class DataFrame;
    qsizetype m_size = 0;
    quint32 m_value = 0;
  };
  // As above, with the sum taken so far of the buffer's frame; the sum is reset whenever the
  // buffer's front moves.
  static DataFrame readFrom(QByteArray *buffer, int maxDataLength, PayloadChecksum *checksum);

  static constexpr qsizetype kHeaderSize = 16;
  // The size, header included, of the frame whose header starts bytes, when the header is
  // whole and its payload length within maxDataLength; -1 otherwise. A reader can size its
  // buffer for the frame with it.
  static qsizetype announcedFrameSize(QByteArrayView bytes, int maxDataLength);

 private:
  bool m_isNull = true;
  QByteArray m_data;
};
