#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "TimeRange.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_topLevelTextMessageMinAgeInMillis, Int64 range
// start, Int64 range end]: clears the top-level messages of a room by their created time. The
// range is given relatively, as a minimum age (the bounds then travel as 0 and 0), or
// absolutely, as the two bounds with the minimum age -1.
class ClearChatHistoryRequest : public Request {
 public:
  ClearChatHistoryRequest();
  // A consistent request gives exactly one of the two forms: a minimum age other than -1 with a
  // null range, or -1 with a range.
  ClearChatHistoryRequest(qint32 requestId, qint64 roomId, qint64 topLevelTextMessageMinAgeInMillis,
                          const TimeRange &topLevelTextMessageCreatedTimeRange);

  // All five items are required, the unused bounds too. With a minimum age of -1 the bounds
  // form the range (not null, even at 0 and 0); otherwise they are dropped.
  static ClearChatHistoryRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 topLevelTextMessageMinAgeInMillis() const { return m_topLevelTextMessageMinAgeInMillis; }
  const TimeRange &topLevelTextMessageCreatedTimeRange() const {
    return m_topLevelTextMessageCreatedTimeRange;
  }

  // The created times that the clearing applies to: the absolute range as it is, or from 0 to
  // the current UTC time minus the minimum age. A request that holds neither form or both
  // gives the null range after a Critical line; a null request gives it silently.
  TimeRange toLocalTimeTopLevelTextMessageCreatedTimeRange() const;

  bool operator==(const ClearChatHistoryRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_topLevelTextMessageMinAgeInMillis = -1;
  TimeRange m_topLevelTextMessageCreatedTimeRange;
};

}  // namespace client_server_protocol
