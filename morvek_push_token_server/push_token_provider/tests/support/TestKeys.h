/*
 * Makes RSA and elliptic-curve keys for tests with the openssl command-line tool, next to small
 * helpers that run a tool and write a file. testKeys() generates the whole set on its first call
 * and returns the same set afterwards; derived texts come from feeding an earlier key back to
 * openssl on standard input. A step that fails leaves its field empty without any message.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace push_test {

// Runs a tool to its end; its standard output, or empty when it fails.
inline QByteArray runTool(const QString &program, const QStringList &arguments,
                          const QByteArray &input = QByteArray()) {
  QProcess process;
  process.start(program, arguments);
  // False when the program cannot be started, for example because it is not installed.
  if (!process.waitForStarted()) {
    return QByteArray();
  }
  process.write(input);
  // Signals the end of input; a tool that reads standard input to its end would otherwise keep
  // waiting.
  process.closeWriteChannel();
  process.waitForFinished(60000);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return QByteArray();
  }
  return process.readAllStandardOutput();
}

inline QByteArray openssl(const QStringList &arguments, const QByteArray &input = QByteArray()) {
  return runTool(QStringLiteral("openssl"), arguments, input);
}

inline bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  // A short write and the -1 of a failed one both differ from the size, so either gives false.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Keys made once per test program by the openssl tool: PEM texts.
struct TestKeys {
  QByteArray rsaPkcs8;
  QByteArray rsaTraditional;
  QByteArray rsaPublic;
  QByteArray p256;
  QByteArray p256Public;
  QByteArray p384;
  QByteArray p521;
};

inline const TestKeys &testKeys() {
  // Initialised once, even when several threads make the first call together.
  static const TestKeys keys = [] {
    TestKeys made;
    made.rsaPkcs8 = openssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                             QStringLiteral("RSA"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("rsa_keygen_bits:2048")});
    // The same key as rsaPkcs8 in the older PKCS#1 form, so rsaPkcs8 has to be made first.
    made.rsaTraditional =
        openssl({QStringLiteral("rsa"), QStringLiteral("-traditional")}, made.rsaPkcs8);
    made.rsaPublic = openssl({QStringLiteral("pkey"), QStringLiteral("-pubout")}, made.rsaPkcs8);
    const auto ecKey = [](const char *curve) {
      return openssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                      QStringLiteral("EC"), QStringLiteral("-pkeyopt"),
                      QStringLiteral("ec_paramgen_curve:") + QLatin1StringView(curve)});
    };
    made.p256 = ecKey("P-256");
    made.p256Public = openssl({QStringLiteral("pkey"), QStringLiteral("-pubout")}, made.p256);
    made.p384 = ecKey("P-384");
    made.p521 = ecKey("P-521");
    return made;
  }();
  return keys;
}

}  // namespace push_test
