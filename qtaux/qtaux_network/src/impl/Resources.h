#pragma once

#include <QByteArray>
#include <QString>

namespace qtaux_network_impl {

// The files compiled into the program under ":/qtaux_network_impl/".
class Resources {
 public:
  static const char *const rootStoreFileName;
  static const char *const morvekIoChainFileName;
  static const char *const morvekCloudChainFileName;

  // Created on first use, from any thread.
  static Resources *instance();

  // The file's contents into *out; on failure logs (Critical) and leaves *out empty.
  void load(const QString &name, QByteArray *out) const;

 private:
  Resources();
};

}  // namespace qtaux_network_impl
