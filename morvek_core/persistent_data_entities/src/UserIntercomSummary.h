#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"

class UserIntercomSummaryData;

// The rooms a user currently listens to, talks to, watches and streams camera video to over
// intercom.
class UserIntercomSummary {
 public:
  UserIntercomSummary();
  UserIntercomSummary(qint64 userId, const FlatSet<qint64> &roomIdsToReceiveAudioFrom,
                      const FlatSet<qint64> &roomIdsToStreamAudioTo,
                      const FlatSet<qint64> &roomIdsToReceiveCameraFrom,
                      const FlatSet<qint64> &roomIdsToStreamCameraTo);
  UserIntercomSummary(const UserIntercomSummary &other);
  UserIntercomSummary(UserIntercomSummary &&other) noexcept;
  UserIntercomSummary &operator=(const UserIntercomSummary &other);
  UserIntercomSummary &operator=(UserIntercomSummary &&other) noexcept;
  ~UserIntercomSummary();

  bool isNull() const;
  qint64 userId() const;
  const FlatSet<qint64> &roomIdsToReceiveAudioFrom() const;
  const FlatSet<qint64> &roomIdsToStreamAudioTo() const;
  const FlatSet<qint64> &roomIdsToReceiveCameraFrom() const;
  const FlatSet<qint64> &roomIdsToStreamCameraTo() const;

  bool operator==(const UserIntercomSummary &other) const;
  bool operator!=(const UserIntercomSummary &other) const { return !(*this == other); }

  QString toString() const;

 private:
  QSharedDataPointer<UserIntercomSummaryData> d;
};
