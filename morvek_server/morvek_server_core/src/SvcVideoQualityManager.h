#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>
#include <functional>

#include "SvcVideoFrame.h"

class GreenTimer;
class UserSession;

namespace client_server_protocol {
class SvcVideoFrameEvent;
class SvcVideoFrameEventConfirmationCommand;
}  // namespace client_server_protocol

// Chooses how many layers of each sender's scalable video reach its session. It numbers the
// events it lets through, keeps the unconfirmed ones, and lowers a sender's layers when the
// receiver's delivery delay grows or confirmations stop coming, raising them again after a calm
// period. Main thread only.
class SvcVideoQualityManager : public QObject {
  Q_OBJECT

 public:
  // Monotonic milliseconds.
  using Clock = std::function<qint64()>;

  static constexpr qsizetype kMaxPendingFrames = 40;
  static constexpr qsizetype kSampleWindow = 32;
  static constexpr qint32 kMaxLayerCount = 3;
  static constexpr qint64 kSenderActiveMillis = 10000;
  static constexpr qint64 kCleanupIntervalMillis = 30000;
  static constexpr qint64 kStepDownIntervalMillis = 2500;
  static constexpr qint64 kStepUpIntervalMillis = 20000;
  static constexpr double kDelayTrendLimit = 0.08;

  SvcVideoQualityManager(QObject *parent, UserSession *session);

  // Fills the event for this receiver, or leaves it null when the frame is not relayed to it.
  void relaySvcVideoFrame(UserSession *sender, const SvcVideoFrame &svcVideoFrame,
                          client_server_protocol::SvcVideoFrameEvent &svcVideoFrameEvent);
  void onFrameConfirmation(
      const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command);

  // Replaces the monotonic clock (tests); every elapsed-time clock restarts on the new one.
  void setClock(Clock clock);

  qsizetype pendingFrameCount() const { return m_pendingFrames.size(); }
  qsizetype senderStateCount() const { return m_senders.size(); }
  // Of the sender's active state; -1, 0 and 0 when it has none.
  qint32 layerCount(const QByteArray &senderUserSessionId) const;
  double delayTrend(const QByteArray &senderUserSessionId) const;
  qsizetype sampleCount(const QByteArray &senderUserSessionId) const;
  GreenTimer *cleanupTimer() const { return m_cleanupTimer; }

 private:
  struct FrameSample {
    QByteArray m_sender;
    qint64 m_eventId = 0;
    qint64 m_sentAt = 0;
    qint64 m_receivedAt = 0;
    qint32 m_byteCount = 0;
  };

  struct SenderState {
    QByteArray m_sender;
    qint64 m_lastAccess = 0;
    QList<FrameSample> m_samples;
    double m_delayTrend = 0;
    qint32 m_layerCount = kMaxLayerCount;
  };

  qint64 now() const;
  bool isActive(const SenderState &state) const;
  SenderState *activeSenderState(const QByteArray &sender);
  const SenderState *activeSenderState(const QByteArray &sender) const;
  SenderState &findOrAddSenderState(const QByteArray &sender);
  void addSample(SenderState &state, const FrameSample &sample);
  void adjust();
  void considerStepDown();
  void cleanUp();

  UserSession *m_session;
  Clock m_clock;
  qint64 m_nextEventId = 1;
  QList<FrameSample> m_pendingFrames;
  QList<SenderState> m_senders;
  qint64 m_lastStepDown = 0;
  qint64 m_lastStepUp = 0;
  qint64 m_lastCongestion = 0;
  GreenTimer *m_cleanupTimer;
};
