#include "impl/Resources.h"

#include <QDebug>
#include <QtGlobal>

#include "FileUtil.h"

// Q_INIT_RESOURCE declares the registration function where it stands: no namespace around it,
// not even an anonymous one.
static void registerResources() { Q_INIT_RESOURCE(qtaux_network); }

namespace {

// A static library's own registration is linked in only when something refers to it.
const bool g_isRegistered = (registerResources(), true);

}  // namespace

namespace qtaux_network_impl {

const char *const Resources::rootStoreFileName = "chrome_root_store_certs.pem";
const char *const Resources::morvekIoChainFileName = "letsencrypt_morvek_io_fullchain.pem";
const char *const Resources::morvekCloudChainFileName = "letsencrypt_morvek_cloud_fullchain.pem";

Resources::Resources() {
  Q_UNUSED(g_isRegistered);
  registerResources();
}

Resources *Resources::instance() {
  static Resources *const resources = new Resources;
  return resources;
}

void Resources::load(const QString &name, QByteArray *out) const {
  const QString path = QStringLiteral(":/qtaux_network_impl/") + name;
  out->clear();
  if (!FileUtil::readAll(path, out)) {
    out->clear();
    qCritical() << "Cannot read file:" << path << ", SSL may not work properly.";
  }
}

}  // namespace qtaux_network_impl
