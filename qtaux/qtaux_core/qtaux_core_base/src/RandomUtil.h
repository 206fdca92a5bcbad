#pragma once

#include <QByteArray>
#include <QtGlobal>

// n bytes from the operating system's secure source; empty for n <= 0. Tokens, generated
// passwords and verification codes are made from these, so they must not be predictable.
QByteArray randomBytes(qint32 count);

// True with the given probability, clamped to [0, 1]: 0 never, 1 always.
bool randomChance(double probability);
