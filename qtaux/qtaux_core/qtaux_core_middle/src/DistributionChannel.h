#pragma once

#include <QString>

// The channel through which this build reaches its users; crash reports name it.
class DistributionChannel {
 public:
  enum ChannelType : int {
    Web = 0,
    AppStore = 1,
    GooglePlay = 2,
  };

  // Fixed for the build.
  static ChannelType channelType();

  // "Web", "AppStore" or "GooglePlay"; any other number logs at Critical and gives an empty
  // name.
  static QString channelName(int channelType);
  static QString channelName() { return channelName(channelType()); }

  DistributionChannel() = delete;
};
