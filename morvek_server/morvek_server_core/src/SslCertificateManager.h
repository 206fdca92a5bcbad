#pragma once

#include <QObject>

#include "SslArgs.h"
#include "SslCertificate.h"

class Engine;
class FileWatcher;

// The certificate of the shared port. With certificate files named it loads them and reloads
// them whenever either is created, deleted or touched, falling back to the self-signed
// certificate while they cannot be loaded; without, it uses the self-signed certificate kept as
// a server property, made once and reused after restarts. Main thread only.
class SslCertificateManager : public QObject {
  Q_OBJECT

 public:
  static constexpr int defaultFilePollingIntervalMillis = 5000;

  // Loads or creates the certificate before it returns; a self-signed certificate that cannot
  // be created ends the process with exit code 1.
  SslCertificateManager(const SslArgs &sslArgs, Engine *engine, QObject *parent);

  SslCertificate sslCertificate() const { return m_sslCertificate; }

  SslCertificate createSslCertificateFromFile() const;
  SslCertificate getOrCreateSelfSignedSslCertificate();
  SslCertificate recreateSelfSignedSslCertificate();
  void reloadSslCertificateFromFile();

  // How often the certificate and key files are looked at; 5000 ms unless a test shortens it.
  void setFilePollingIntervalMillis(int intervalMillis);

 signals:
  void changed();

 private:
  SslArgs m_sslArgs;
  Engine *m_engine;
  SslCertificate m_sslCertificate;
  FileWatcher *m_certificateWatcher = nullptr;
  FileWatcher *m_privateKeyWatcher = nullptr;
};
