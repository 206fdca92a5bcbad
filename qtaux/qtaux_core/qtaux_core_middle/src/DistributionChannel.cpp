/*
 * Names the build's channel; the name lookup takes a plain int, so numbers outside the enum can
 * arrive and drop past the switch to the log line.
 */
#include "DistributionChannel.h"

#include <QDebug>

DistributionChannel::ChannelType DistributionChannel::channelType() {
  static const ChannelType type = Web;
  return type;
}

QString DistributionChannel::channelName(int channelType) {
  switch (channelType) {
    case Web:
      return QStringLiteral("Web");
    case AppStore:
      return QStringLiteral("AppStore");
    case GooglePlay:
      return QStringLiteral("GooglePlay");
  }
  qCritical() << "Unprocessed DistributionChannel::ChannelType:" << channelType;
  return {};
}
