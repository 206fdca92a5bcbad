#include "UserIntercomSummary.h"

#include <QSharedData>

#include "Int64ListText.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class UserIntercomSummaryData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_userId = 0;
  FlatSet<qint64> m_roomIdsToReceiveAudioFrom;
  FlatSet<qint64> m_roomIdsToStreamAudioTo;
  FlatSet<qint64> m_roomIdsToReceiveCameraFrom;
  FlatSet<qint64> m_roomIdsToStreamCameraTo;
};

namespace {

const QSharedDataPointer<UserIntercomSummaryData> &nullUserIntercomSummaryData() {
  static const QSharedDataPointer<UserIntercomSummaryData> data(new UserIntercomSummaryData);
  return data;
}

}  // namespace

UserIntercomSummary::UserIntercomSummary() : d(nullUserIntercomSummaryData()) {}

UserIntercomSummary::UserIntercomSummary(qint64 userId,
                                         const FlatSet<qint64> &roomIdsToReceiveAudioFrom,
                                         const FlatSet<qint64> &roomIdsToStreamAudioTo,
                                         const FlatSet<qint64> &roomIdsToReceiveCameraFrom,
                                         const FlatSet<qint64> &roomIdsToStreamCameraTo)
    : d(new UserIntercomSummaryData) {
  d->m_isNull = false;
  d->m_userId = userId;
  d->m_roomIdsToReceiveAudioFrom = roomIdsToReceiveAudioFrom;
  d->m_roomIdsToStreamAudioTo = roomIdsToStreamAudioTo;
  d->m_roomIdsToReceiveCameraFrom = roomIdsToReceiveCameraFrom;
  d->m_roomIdsToStreamCameraTo = roomIdsToStreamCameraTo;
}

UserIntercomSummary::UserIntercomSummary(const UserIntercomSummary &other) = default;
UserIntercomSummary::UserIntercomSummary(UserIntercomSummary &&other) noexcept = default;
UserIntercomSummary &UserIntercomSummary::operator=(const UserIntercomSummary &other) = default;
UserIntercomSummary &UserIntercomSummary::operator=(UserIntercomSummary &&other) noexcept = default;
UserIntercomSummary::~UserIntercomSummary() = default;

bool UserIntercomSummary::isNull() const { return d->m_isNull; }
qint64 UserIntercomSummary::userId() const { return d->m_userId; }
const FlatSet<qint64> &UserIntercomSummary::roomIdsToReceiveAudioFrom() const {
  return d->m_roomIdsToReceiveAudioFrom;
}
const FlatSet<qint64> &UserIntercomSummary::roomIdsToStreamAudioTo() const {
  return d->m_roomIdsToStreamAudioTo;
}
const FlatSet<qint64> &UserIntercomSummary::roomIdsToReceiveCameraFrom() const {
  return d->m_roomIdsToReceiveCameraFrom;
}
const FlatSet<qint64> &UserIntercomSummary::roomIdsToStreamCameraTo() const {
  return d->m_roomIdsToStreamCameraTo;
}

bool UserIntercomSummary::operator==(const UserIntercomSummary &other) const {
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_userId == other.d->m_userId &&
          d->m_roomIdsToReceiveAudioFrom == other.d->m_roomIdsToReceiveAudioFrom &&
          d->m_roomIdsToStreamAudioTo == other.d->m_roomIdsToStreamAudioTo &&
          d->m_roomIdsToReceiveCameraFrom == other.d->m_roomIdsToReceiveCameraFrom &&
          d->m_roomIdsToStreamCameraTo == other.d->m_roomIdsToStreamCameraTo);
}

QString UserIntercomSummary::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("UserIntercomSummary::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_userId"), QString::number(d->m_userId));
  int64ListToString(builder, QStringLiteral("m_roomIdsToReceiveAudioFrom.list()"),
                    d->m_roomIdsToReceiveAudioFrom.list());
  int64ListToString(builder, QStringLiteral("m_roomIdsToStreamAudioTo.list()"),
                    d->m_roomIdsToStreamAudioTo.list());
  int64ListToString(builder, QStringLiteral("m_roomIdsToReceiveCameraFrom.list()"),
                    d->m_roomIdsToReceiveCameraFrom.list());
  int64ListToString(builder, QStringLiteral("m_roomIdsToStreamCameraTo.list()"),
                    d->m_roomIdsToStreamCameraTo.list());
  return builder.toString();
}
