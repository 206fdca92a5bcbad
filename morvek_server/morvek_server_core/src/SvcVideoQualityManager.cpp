/*
 * Decides how many layers of each sender's video frames are relayed, judging by how the delivery
 * delay grows. relaySvcVideoFrame cuts the frame to the sender's layer count and notes it in
 * m_pendingFrames; onFrameConfirmation finds it again by event id, updates the sender's delay
 * trend and calls adjust. A rising trend or too many unconfirmed frames takes one layer from one
 * sender, and a long enough quiet time gives one back. Sender states expire when unused, and the
 * timer runs only while there are some.
 */
#include "SvcVideoQualityManager.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

#include "GreenTimer.h"
#include "UserSession.h"
#include "UtcClock.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"

namespace {

// Counts from the first call, so the values mean something only as differences; changes of the
// system time do not disturb them.
qint64 steadyMillis() {
  static const QElapsedTimer started = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return started.elapsed();
}

// Relative growth of the delivery delay between two samples. A pair relayed within the same
// millisecond says nothing about growth: it leaves the trend where it was rather than turning it
// into NaN for good.
bool relativeDelayGrowth(qint64 sentAtDifference, qint64 receivedAtDifference, double *growth) {
  // Frames sent 100 ms apart and received 120 ms apart give 0.2; received 80 ms apart, they give
  // -0.2. As only differences enter, a constant offset between the server's and the client's clock
  // cancels out.
  if (sentAtDifference == 0) {
    return false;
  }
  *growth = double(receivedAtDifference - sentAtDifference) / double(sentAtDifference);
  return true;
}

}  // namespace

SvcVideoQualityManager::SvcVideoQualityManager(QObject *parent, UserSession *session)
    : QObject(parent), m_session(session), m_cleanupTimer(new GreenTimer(this)) {
  // Starting all three times at now means that no step in either direction happens before its
  // interval has passed once.
  m_lastStepDown = m_lastStepUp = m_lastCongestion = now();
  m_cleanupTimer->setInterval(kCleanupIntervalMillis);
  connect(m_cleanupTimer, &GreenTimer::timeout, this, &SvcVideoQualityManager::cleanUp);
}

// Fills svcVideoFrameEvent only if the frame is to be relayed. With a null sender or a full
// pending list it stays as the caller passed it.
void SvcVideoQualityManager::relaySvcVideoFrame(
    UserSession *sender, const SvcVideoFrame &svcVideoFrame,
    client_server_protocol::SvcVideoFrameEvent &svcVideoFrameEvent) {
  if (sender == nullptr) {
    return;
  }
  // Comes before the check for pending frames, so a sender whose frames are being dropped still
  // counts as active and can be stepped down.
  SenderState &state = findOrAddSenderState(sender->userSessionId());
  // Too many unconfirmed frames count as congestion by themselves, even if no confirmation arrives
  // to show a rising trend.
  if (m_pendingFrames.size() >= kMaxPendingFrames) {
    considerStepDown();
    return;
  }
  const QList<SvcVideoFrameLayer> layers = svcVideoFrame.layers();
  // Follows a sender that encodes fewer layers, so that a later step down starts from what is
  // really sent. A count of 2 and a frame of 1 layer give 1; a frame without layers also gives 1,
  // the lower bound.
  if (layers.size() < state.m_layerCount) {
    state.m_layerCount = qBound(qint32(1), qint32(layers.size()), kMaxLayerCount);
  }
  // Layers are dropped from the end of the list; the first ones are kept.
  const QList<SvcVideoFrameLayer> keptLayers = layers.mid(0, state.m_layerCount);
  qint64 byteCount = 0;
  for (const SvcVideoFrameLayer &layer : keptLayers) {
    byteCount += layer.encodedData().size();
  }
  FrameSample sample;
  sample.m_sender = state.m_sender;
  sample.m_eventId = m_nextEventId++;
  // Wall-clock time and not now(), because it is set against the client's UTC timestamp in the
  // confirmation.
  sample.m_sentAt = currentUtcMillis();
  sample.m_byteCount = qint32(qMin<qint64>(byteCount, std::numeric_limits<qint32>::max()));
  m_pendingFrames.append(sample);
  svcVideoFrameEvent = client_server_protocol::SvcVideoFrameEvent(
      sample.m_eventId, sender->userId(),
      SvcVideoFrame(svcVideoFrame.sequenceNumber(), svcVideoFrame.isKeyFrame(), keptLayers,
                    svcVideoFrame.originalSize()));
}

void SvcVideoQualityManager::onFrameConfirmation(
    const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command) {
  const auto pending = std::find_if(
      m_pendingFrames.cbegin(), m_pendingFrames.cend(), [&command](const FrameSample &sample) {
        return sample.m_eventId == command.svcVideoFrameEventId();
      });
  // An unknown id, or one confirmed before and therefore already erased, is ignored.
  if (pending == m_pendingFrames.cend()) {
    return;
  }
  FrameSample sample = *pending;
  m_pendingFrames.erase(pending);
  sample.m_receivedAt = command.clientUtcTimestampInMillis();
  SenderState *state = activeSenderState(sample.m_sender);
  // The frame has left the pending list by now, so a sender gone quiet does not hold a place in
  // it; only its sample is discarded.
  if (state == nullptr) {
    return;
  }
  addSample(*state, sample);
  adjust();
}

void SvcVideoQualityManager::setClock(Clock clock) {
  m_clock = std::move(clock);
  // Times taken from the former clock cannot be compared with the new one, so all of them restart;
  // every sender state, even an expired one, then counts as just used.
  m_lastStepDown = m_lastStepUp = m_lastCongestion = now();
  for (SenderState &state : m_senders) {
    state.m_lastAccess = m_lastStepDown;
  }
}

// -1 means that the sender has no active state; delayTrend and sampleCount return 0 in that case.
qint32 SvcVideoQualityManager::layerCount(const QByteArray &senderUserSessionId) const {
  const SenderState *state = activeSenderState(senderUserSessionId);
  return state != nullptr ? state->m_layerCount : -1;
}

double SvcVideoQualityManager::delayTrend(const QByteArray &senderUserSessionId) const {
  const SenderState *state = activeSenderState(senderUserSessionId);
  return state != nullptr ? state->m_delayTrend : 0;
}

qsizetype SvcVideoQualityManager::sampleCount(const QByteArray &senderUserSessionId) const {
  const SenderState *state = activeSenderState(senderUserSessionId);
  return state != nullptr ? state->m_samples.size() : 0;
}

qint64 SvcVideoQualityManager::now() const { return m_clock ? m_clock() : steadyMillis(); }

bool SvcVideoQualityManager::isActive(const SenderState &state) const {
  // A state is still active when exactly kSenderActiveMillis have passed.
  return now() - state.m_lastAccess <= kSenderActiveMillis;
}

SvcVideoQualityManager::SenderState *SvcVideoQualityManager::activeSenderState(
    const QByteArray &sender) {
  for (SenderState &state : m_senders) {
    if (state.m_sender == sender && isActive(state)) {
      return &state;
    }
  }
  return nullptr;
}

const SvcVideoQualityManager::SenderState *SvcVideoQualityManager::activeSenderState(
    const QByteArray &sender) const {
  // The cast only shares the search; the other overload changes nothing.
  return const_cast<SvcVideoQualityManager *>(this)->activeSenderState(sender);
}

// The reference points into m_senders, so it must not be used after the list has grown or shrunk.
SvcVideoQualityManager::SenderState &SvcVideoQualityManager::findOrAddSenderState(
    const QByteArray &sender) {
  SenderState *state = activeSenderState(sender);
  if (state == nullptr) {
    // A stale state of the same sender stays behind until the cleanup removes it.
    SenderState fresh;
    fresh.m_sender = sender;
    m_senders.append(fresh);
    state = &m_senders.last();
  }
  state->m_lastAccess = now();
  if (!m_cleanupTimer->isActive()) {
    m_cleanupTimer->start();
  }
  return *state;
}

// Below kSampleWindow samples the trend stays as it is. The sample that fills the window sets it
// from the first and last sample; each later one blends in its growth against the previous sample
// and pushes out the oldest, so the list returns to the window size.
void SvcVideoQualityManager::addSample(SenderState &state, const FrameSample &sample) {
  state.m_samples.append(sample);
  QList<FrameSample> &samples = state.m_samples;
  if (samples.size() == kSampleWindow) {
    double growth = 0;
    if (relativeDelayGrowth(samples.last().m_sentAt - samples.first().m_sentAt,
                            samples.last().m_receivedAt - samples.first().m_receivedAt,
                            &growth)) {
      state.m_delayTrend = growth;
    }
  } else if (samples.size() > kSampleWindow) {
    const FrameSample &newest = samples.at(samples.size() - 1);
    const FrameSample &previous = samples.at(samples.size() - 2);
    double growth = 0;
    if (relativeDelayGrowth(newest.m_sentAt - previous.m_sentAt,
                            newest.m_receivedAt - previous.m_receivedAt, &growth)) {
      // A trend of 0.10 and a growth of 0.30 give 0.015 + 0.095 = 0.11, so a single late frame
      // moves the trend only a little.
      state.m_delayTrend = 0.05 * growth + 0.95 * state.m_delayTrend;
    }
    samples.removeFirst();
  }
}

void SvcVideoQualityManager::adjust() {
  for (const SenderState &state : std::as_const(m_senders)) {
    // One sender over the limit is enough, and no layer is given back in that call. The layer is
    // taken from the sender with the most layers, which need not be this one.
    if (isActive(state) && state.m_delayTrend > kDelayTrendLimit) {
      considerStepDown();
      return;
    }
  }
  const qint64 current = now();
  // Needs quiet on both counts: the last layer given back and the last sign of congestion must
  // each be a full interval ago.
  if (current - m_lastStepUp < kStepUpIntervalMillis ||
      current - m_lastCongestion < kStepUpIntervalMillis) {
    return;
  }
  SenderState *lowest = nullptr;
  for (SenderState &state : m_senders) {
    // The sender with the fewest layers gains first, which evens out the quality; among equals it
    // is the earliest in the list.
    if (isActive(state) && state.m_layerCount < kMaxLayerCount &&
        (lowest == nullptr || state.m_layerCount < lowest->m_layerCount)) {
      lowest = &state;
    }
  }
  if (lowest != nullptr) {
    ++lowest->m_layerCount;
    m_lastStepUp = current;
  }
}

void SvcVideoQualityManager::considerStepDown() {
  const qint64 current = now();
  // Set even if the step itself is refused below, so lasting congestion keeps putting off the next
  // step up.
  m_lastCongestion = current;
  // Leaves time for the previous step to show in the delays before another layer goes.
  if (current - m_lastStepDown < kStepDownIntervalMillis) {
    return;
  }
  SenderState *highest = nullptr;
  for (SenderState &state : m_senders) {
    // Every sender keeps at least one layer. Counts of 3, 3 and 1 become 2, 3 and 1, as the first
    // of equals gives way.
    if (isActive(state) && state.m_layerCount > 1 &&
        (highest == nullptr || state.m_layerCount > highest->m_layerCount)) {
      highest = &state;
    }
  }
  if (highest != nullptr) {
    --highest->m_layerCount;
    m_lastStepDown = current;
  }
}

void SvcVideoQualityManager::cleanUp() {
  m_senders.removeIf([this](const SenderState &state) { return !isActive(state); });
  if (m_senders.isEmpty()) {
    // findOrAddSenderState starts the timer again with the next frame.
    m_cleanupTimer->stop();
  }
}
