#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QAbstractSocket;

// The ways a network delivers one input: in one write, cut once anywhere, a byte at a time, or
// header and body far apart. A reader of outside bytes must answer each the same.
namespace split_delivery {

struct Delivery {
  QString name;
  // Offsets at which a new write begins, ascending, each inside the input.
  QList<qsizetype> cuts;
  // The pause after each write but the last, with the event loop running.
  int pauseMillis = 0;
};

// For an input of `inputSize` bytes whose header ends at `headerSize`: one write; one cut at each
// of the offsets 1 to 64 and at 16 offsets spread over the rest; one byte per write with a short
// pause; header and body 200 ms apart.
QList<Delivery> deliveries(qsizetype inputSize, qsizetype headerSize);

QList<QByteArray> pieces(const QByteArray &input, const Delivery &delivery);

// Sleeps with the event loop running.
void pause(int millis);

// Writes each piece of `input` and waits until it has left the socket (over TLS as a record of
// its own) before the pause and the next one. `afterFirstPiece` runs once, while the input is
// still incomplete at the peer (also for a single write, after it). False when the socket closed
// or a piece did not leave within `limitMillis`.
bool writeInPieces(QAbstractSocket *socket, const QByteArray &input, const Delivery &delivery,
                   const std::function<void()> &afterFirstPiece = {}, int limitMillis = 20000);

}  // namespace split_delivery
