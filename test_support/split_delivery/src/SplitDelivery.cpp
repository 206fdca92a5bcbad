/*
 * Plans how one input is cut into writes and carries out such a plan on a socket. deliveries()
 * builds the plans, pieces() turns a plan's cuts into byte ranges, and writeInPieces() sends these
 * in order, each only after the one before has drained. Its waits run a nested event loop, so
 * other objects of the thread, such as a reader under test, get their turn between pieces.
 */
#include "SplitDelivery.h"

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>

namespace split_delivery {
namespace {

constexpr qsizetype kEveryOffsetUpTo = 64;
constexpr int kSampledOffsets = 16;
constexpr int kBytePauseMillis = 1;
constexpr int kSplitPauseMillis = 20;
constexpr int kHeaderBodyPauseMillis = 200;

bool hasLeft(QAbstractSocket *socket) {
  if (socket->bytesToWrite() > 0) {
    return false;
  }
  // A TLS socket has a second buffer: bytes already encrypted no longer count in bytesToWrite()
  // but may still wait for the network.
  auto *ssl = qobject_cast<QSslSocket *>(socket);
  return ssl == nullptr || ssl->encryptedBytesToWrite() == 0;
}

}  // namespace

QList<Delivery> deliveries(qsizetype inputSize, qsizetype headerSize) {
  QList<Delivery> result;
  result.append({QStringLiteral("one write"), {}, 0});
  for (qsizetype offset = 1; offset <= kEveryOffsetUpTo && offset < inputSize; ++offset) {
    result.append({QStringLiteral("cut at %1").arg(offset), {offset}, kSplitPauseMillis});
  }
  const qsizetype beyond = inputSize - 1 - kEveryOffsetUpTo;
  for (int i = 1; beyond > 0 && i <= kSampledOffsets; ++i) {
    // Dividing by 17 with rounding up keeps samples above 64 and below the input's end: for 1000
    // bytes beyond is 935, so i = 1 gives 119 and i = 16 gives 944.
    const qsizetype offset = kEveryOffsetUpTo + (beyond * i + kSampledOffsets) / (kSampledOffsets + 1);
    // A short rest maps several samples to one offset: for 66 bytes beyond is 1 and all give 65.
    // Offsets never decrease, so comparing with the last suffices.
    if (result.last().cuts.value(0) != offset) {
      result.append({QStringLiteral("cut at %1").arg(offset), {offset}, kSplitPauseMillis});
    }
  }
  Delivery bytes{QStringLiteral("one byte per write"), {}, kBytePauseMillis};
  for (qsizetype offset = 1; offset < inputSize; ++offset) {
    bytes.cuts.append(offset);
  }
  result.append(bytes);
  // A header of no bytes or of the whole input would leave one piece empty.
  if (headerSize > 0 && headerSize < inputSize) {
    result.append({QStringLiteral("header and body apart"), {headerSize}, kHeaderBodyPauseMillis});
  }
  return result;
}

QList<QByteArray> pieces(const QByteArray &input, const Delivery &delivery) {
  QList<QByteArray> result;
  qsizetype start = 0;
  for (const qsizetype cut : delivery.cuts) {
    result.append(input.mid(start, cut - start));
    start = cut;
  }
  result.append(input.mid(start));
  return result;
}

void pause(int millis) {
  QEventLoop loop;
  QTimer::singleShot(millis, &loop, &QEventLoop::quit);
  loop.exec();
}

bool writeInPieces(QAbstractSocket *socket, const QByteArray &input, const Delivery &delivery,
                   const std::function<void()> &afterFirstPiece, int limitMillis) {
  // Every small write goes out at once instead of waiting to be joined with the next.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  const QList<QByteArray> parts = pieces(input, delivery);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    socket->write(parts.at(i));
    // The limit starts anew for each piece and does not bound the whole delivery.
    const QDeadlineTimer deadline(limitMillis);
    while (!hasLeft(socket)) {
      if (socket->state() != QAbstractSocket::ConnectedState || deadline.hasExpired()) {
        return false;
      }
      socket->flush();
      pause(1);
    }
    if (i == 0 && afterFirstPiece) {
      afterFirstPiece();
    }
    if (i + 1 < parts.size() && delivery.pauseMillis > 0) {
      pause(delivery.pauseMillis);
    }
  }
  return true;
}

}  // namespace split_delivery
