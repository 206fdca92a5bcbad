#pragma once

#include <QString>

#include "ArgList.h"
#include "UserIntercomSummary.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 user id, Int64List rooms to receive audio from, Int64List rooms to stream audio to,
//  Int64List rooms to receive camera from, Int64List rooms to stream camera to]: the merged
// intercom summary of one user.
class UserIntercomSummaryChangedEvent : public NetworkMessage {
 public:
  // The null event: the null summary.
  UserIntercomSummaryChangedEvent();
  explicit UserIntercomSummaryChangedEvent(const UserIntercomSummary &userIntercomSummary);

  static UserIntercomSummaryChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }

  bool operator==(const UserIntercomSummaryChangedEvent &other) const = default;

 private:
  UserIntercomSummary m_userIntercomSummary;
};

}  // namespace client_server_protocol
