#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// Widens the CA certificates that every TLS connection of the process trusts by those built
// into the program.
class CaCertificateLoader {
 public:
  // Merges the default configuration's CA certificates, the built-in ones and those of the
  // bundle files into the default configuration, each certificate once, first copy kept.
  // Meant to run once, on the main thread, before the first TLS connection. After
  // startParsingInBackground() it takes that parse's certificates (with the extra file named
  // when it began), waiting for them if need be, and merges them with the default
  // configuration as it is now.
  static void loadExtraCaCertificates();
  // Parses what loadExtraCaCertificates() adds (about 150 certificates, which OpenSSL 3.0
  // decodes slowly) on a thread of its own, so that it runs beside the rest of a start. It
  // must be followed by loadExtraCaCertificates() or abandonBackgroundParse(). Main thread.
  static void startParsingInBackground();
  // Waits for a parse started in the background and drops it; nothing when none runs.
  static void abandonBackgroundParse();
  static QList<QSslCertificate> createCaCertificatesFromAppResources();
  // The certificates of those built-in bundle-file paths that exist; there are none yet.
  static QList<QSslCertificate> createCaCertificatesFromBundleFiles();
  // The certificates of the PEM file named by MORVEK_EXTRA_CA_FILE: the one way a deployment
  // (or a test) trusts a private CA for outgoing connections. Unset or empty adds nothing.
  static QList<QSslCertificate> createCaCertificatesFromExtraFile();
  static constexpr const char *kExtraCaFileVariable = "MORVEK_EXTRA_CA_FILE";
  static QList<QSslCertificate> createCaCertificatesFromBundleFile(const QString &path);
};
