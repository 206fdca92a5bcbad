/*
 * Keeps connection settings in a reference-counted block, so copying a config copies a pointer,
 * not the strings. The full constructor fills a fresh block and the short one delegates to it;
 * afterwards no member changes a field, and assignment only switches to another block. Comparison
 * and toString read the block through const access, which does not detach it.
 */
#include "SmtpClientConfig.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

// The fields sit apart from QSharedData because that base has no operator==; a defaulted
// comparison in a class derived from it would be deleted.
struct SmtpClientConfigFields {
  bool operator==(const SmtpClientConfigFields &other) const = default;

  bool m_isNull = true;
  SmtpConnectionMode m_connectionMode = SmtpConnectionMode::Smtp;
  QString m_host;
  quint16 m_port = 0;
  QString m_userName;
  QString m_password;
  bool m_isUnencryptedConnectionAllowed = false;
};

class SmtpClientConfigData : public QSharedData, public SmtpClientConfigFields {};

namespace {

// The static holds a reference of its own, so the block shared by null configs is not freed when
// the last of them goes.
const QSharedDataPointer<SmtpClientConfigData> &nullSmtpClientConfigData() {
  static const QSharedDataPointer<SmtpClientConfigData> data(new SmtpClientConfigData);
  return data;
}

}  // namespace

SmtpClientConfig::SmtpClientConfig() : d(nullSmtpClientConfigData()) {}

SmtpClientConfig::SmtpClientConfig(SmtpConnectionMode connectionMode, const QString &host,
                                   quint16 port, const QString &userName,
                                   const QString &password, bool isUnencryptedConnectionAllowed)
    : d(new SmtpClientConfigData) {
  // The block is new and has one owner, so writing through d copies nothing.
  d->m_isNull = false;
  d->m_connectionMode = connectionMode;
  d->m_host = host;
  d->m_port = port;
  d->m_userName = userName;
  d->m_password = password;
  d->m_isUnencryptedConnectionAllowed = isUnencryptedConnectionAllowed;
}

SmtpClientConfig::SmtpClientConfig(const QString &host, quint16 port, const QString &userName,
                                   const QString &password)
    : SmtpClientConfig(SmtpConnectionMode::Smtp, host, port, userName, password, false) {}

// Defined here because copying or freeing the pointer needs the complete SmtpClientConfigData.
SmtpClientConfig::SmtpClientConfig(const SmtpClientConfig &other) = default;
SmtpClientConfig &SmtpClientConfig::operator=(const SmtpClientConfig &other) = default;
SmtpClientConfig::~SmtpClientConfig() = default;

bool SmtpClientConfig::isNull() const { return d->m_isNull; }
SmtpConnectionMode SmtpClientConfig::connectionMode() const { return d->m_connectionMode; }
const QString &SmtpClientConfig::host() const { return d->m_host; }
quint16 SmtpClientConfig::port() const { return d->m_port; }
const QString &SmtpClientConfig::userName() const { return d->m_userName; }
const QString &SmtpClientConfig::password() const { return d->m_password; }
bool SmtpClientConfig::isUnencryptedConnectionAllowed() const {
  return d->m_isUnencryptedConnectionAllowed;
}

bool SmtpClientConfig::operator==(const SmtpClientConfig &other) const {
  // Copies match by pointer; otherwise the fields decide, m_isNull among them, so empty strings
  // with port 0 still differ from SmtpClientConfig().
  return d == other.d || static_cast<const SmtpClientConfigFields &>(*d) == *other.d;
}

QString SmtpClientConfig::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("SmtpClientConfig::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_connectionMode"),
              QString::number(static_cast<qint32>(d->m_connectionMode)));
  builder.add(QStringLiteral("m_host"), d->m_host);
  builder.add(QStringLiteral("m_port"), QString::number(d->m_port));
  builder.add(QStringLiteral("m_userName"), d->m_userName);
  builder.add(QStringLiteral("m_password.size()"), QString::number(d->m_password.size()));
  builder.addBool(QStringLiteral("m_isUnencryptedConnectionAllowed"),
                  d->m_isUnencryptedConnectionAllowed);
  return builder.toString();
}
