#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <functional>

#include "SslCertificate.h"
#include "SslCertificateFactory.h"

namespace qtaux_network_test {

// RSA-4096 generation is slow, under the sanitizers most of all: one per test program.
inline const SslCertificate &sharedSelfSignedCertificate() {
  static const SslCertificate certificate = SslCertificateFactory::createSelfSigned();
  return certificate;
}

inline QByteArray fixture(const QString &name) {
  QFile file(QStringLiteral(":/fixtures/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Runs the event loop until the condition holds; false when it still fails after the limit,
// which only a broken build reaches.
inline bool waitUntil(const std::function<bool()> &condition, int limitMillis = 20000) {
  QDeadlineTimer deadline(limitMillis);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

}  // namespace qtaux_network_test
