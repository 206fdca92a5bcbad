#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GreenTimer.h"
#include "MorvekServerFixture.h"
#include "SvcVideoQualityManager.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"

using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;
using morvek_server_core_test::MorvekServerFixture;

namespace {

SvcVideoFrame frameWithLayers(qsizetype layerCount, qint32 sequenceNumber = 1) {
  QList<SvcVideoFrameLayer> layers;
  for (qsizetype index = 0; index < layerCount; ++index) {
    layers.append(SvcVideoFrameLayer(QSize(160 << index, 90 << index), qint32(index),
                                     QByteArray(int(10 * (index + 1)), 'x')));
  }
  return SvcVideoFrame(sequenceNumber, sequenceNumber == 1, layers, QSize(640, 360));
}

// A receiver's manager on a stepped monotonic clock and a fixed wall clock, with three sender
// sessions of users 1, 2 and 3.
class SvcVideoQualityManagerTest : public MorvekServerFixture {
 protected:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    for (const qint64 userId : {1, 2, 3, 4}) {
      addUser(userId);
    }
    m_receiver = createUserSession(4);
    for (const qint64 userId : {1, 2, 3}) {
      m_senders.append(createUserSession(userId));
    }
    m_manager = std::make_unique<SvcVideoQualityManager>(nullptr, m_receiver);
    m_manager->setClock([this] { return m_now; });
  }

  void TearDown() override {
    m_manager.reset();
    MorvekServerFixture::TearDown();
  }

  // The event for the receiver; null when the manager declined the frame.
  SvcVideoFrameEvent relay(qsizetype sender, const SvcVideoFrame &frame = frameWithLayers(3)) {
    SvcVideoFrameEvent event;
    m_manager->relaySvcVideoFrame(m_senders.at(sender), frame, event);
    return event;
  }

  void confirm(qint64 eventId, qint64 clientUtcMillis) {
    m_manager->onFrameConfirmation(SvcVideoFrameEventConfirmationCommand(eventId, clientUtcMillis));
  }

  qint32 layers(qsizetype sender) const {
    return m_manager->layerCount(m_senders.at(sender)->userSessionId());
  }

  // Sets the senders' layer counts (each at most 3) by sending one frame of that many layers.
  void relayWithLayerCounts(const QList<qsizetype> &layerCounts) {
    for (qsizetype sender = 0; sender < layerCounts.size(); ++sender) {
      confirm(relay(sender, frameWithLayers(layerCounts.at(sender))).svcVideoFrameEventId(), 0);
    }
  }

  qint64 m_now = 0;
  FixedUtcClock m_utc{1000000};
  UserSession *m_receiver = nullptr;
  QList<UserSession *> m_senders;
  std::unique_ptr<SvcVideoQualityManager> m_manager;
};

TEST_F(SvcVideoQualityManagerTest, NumbersEventsAndKeepsOnlyTheAllowedLayers) {
  const SvcVideoFrameEvent first = relay(0);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.svcVideoFrameEventId(), 1);
  EXPECT_EQ(first.senderUserId(), 1);
  EXPECT_EQ(first.svcVideoFrame(), frameWithLayers(3));

  // Two layers cap the sender at two; later frames of three are cut to two.
  const SvcVideoFrameEvent second = relay(0, frameWithLayers(2, 2));
  EXPECT_EQ(second.svcVideoFrameEventId(), 2);
  EXPECT_EQ(layers(0), 2);
  const SvcVideoFrameEvent third = relay(0, frameWithLayers(3, 3));
  EXPECT_EQ(third.svcVideoFrameEventId(), 3);
  const SvcVideoFrame cut = third.svcVideoFrame();
  EXPECT_EQ(cut.layers(), frameWithLayers(3, 3).layers().mid(0, 2));
  EXPECT_EQ(cut.sequenceNumber(), 3);
  EXPECT_FALSE(cut.isKeyFrame());
  EXPECT_EQ(cut.originalSize(), QSize(640, 360));

  // A frame without layers goes out empty and leaves the sender at one layer.
  const SvcVideoFrameEvent empty = relay(1, frameWithLayers(0));
  EXPECT_EQ(empty.svcVideoFrameEventId(), 4);
  EXPECT_TRUE(empty.svcVideoFrame().layers().isEmpty());
  EXPECT_EQ(layers(1), 1);
  EXPECT_EQ(m_manager->pendingFrameCount(), 4);
}

TEST_F(SvcVideoQualityManagerTest, ReceiverThatNeverConfirmsGetsFortyEventsThenStepsDown) {
  QList<qint64> eventIds;
  for (int frame = 0; frame < 45; ++frame) {
    const SvcVideoFrameEvent event = relay(frame % 2);
    if (!event.isNull()) {
      eventIds.append(event.svcVideoFrameEventId());
    }
  }
  ASSERT_EQ(eventIds.size(), SvcVideoQualityManager::kMaxPendingFrames);
  for (qsizetype index = 0; index < eventIds.size(); ++index) {
    EXPECT_EQ(eventIds.at(index), index + 1);
  }
  // No step-down within 2500 ms of the session's start.
  EXPECT_EQ(layers(0), 3);
  EXPECT_EQ(layers(1), 3);

  // Dropped frames lower one sender's layers at most every 2500 ms, the highest first.
  struct Step {
    qint64 now;
    qint32 firstLayers;
    qint32 secondLayers;
  };
  const Step steps[] = {{2500, 2, 3}, {4999, 2, 3}, {5000, 2, 2}, {7500, 1, 2},
                        {10000, 1, 1}, {12500, 1, 1}};
  for (const Step &step : steps) {
    SCOPED_TRACE(step.now);
    m_now = step.now;
    EXPECT_TRUE(relay(0).isNull());
    EXPECT_TRUE(relay(1).isNull());
    EXPECT_EQ(layers(0), step.firstLayers);
    EXPECT_EQ(layers(1), step.secondLayers);
  }
  EXPECT_EQ(m_manager->pendingFrameCount(), SvcVideoQualityManager::kMaxPendingFrames);

  // A confirmation frees one place; the next event takes the next id, none was spent on drops.
  confirm(1, 0);
  EXPECT_EQ(relay(0).svcVideoFrameEventId(), 41);
  EXPECT_TRUE(relay(0).isNull());
}

TEST_F(SvcVideoQualityManagerTest, StepsDownTheFirstHighestAndUpTheFirstLowest) {
  m_now = 3000;
  relayWithLayerCounts({3, 2, 3});
  // Fill the pending list with the third sender, so that the next frame is a congestion.
  while (m_manager->pendingFrameCount() < SvcVideoQualityManager::kMaxPendingFrames) {
    relay(2);
  }
  EXPECT_TRUE(relay(0).isNull());
  EXPECT_EQ(layers(0), 2);
  EXPECT_EQ(layers(1), 2);
  EXPECT_EQ(layers(2), 3);

  // A step-up waits 20000 ms after the last congestion; then the first of the lowest goes up.
  for (qint64 eventId = 4; eventId <= 43; ++eventId) {
    confirm(eventId, 0);
  }
  m_now = 3000 + 9000;
  relayWithLayerCounts({3, 3, 3});
  m_now = 3000 + 18000;
  relayWithLayerCounts({3, 3, 3});
  EXPECT_EQ(layers(0), 2);
  EXPECT_EQ(layers(1), 2);
  m_now = 3000 + 20000;
  confirm(relay(2).svcVideoFrameEventId(), 0);
  EXPECT_EQ(layers(0), 3);
  EXPECT_EQ(layers(1), 2);
  // The next step-up only 20000 ms after that one.
  for (const qint64 now : {30000, 39000}) {
    m_now = now;
    relayWithLayerCounts({3, 3, 3});
    EXPECT_EQ(layers(1), 2);
  }
  m_now = 43000;
  relayWithLayerCounts({3, 3, 3});
  EXPECT_EQ(layers(0), 3);
  EXPECT_EQ(layers(1), 3);
}

TEST_F(SvcVideoQualityManagerTest, FirstStepUpComesTwentySecondsAfterCreation) {
  relayWithLayerCounts({2});
  m_now = 9999;
  relayWithLayerCounts({3});
  EXPECT_EQ(layers(0), 2);
  m_now = 19999;
  relayWithLayerCounts({3});
  EXPECT_EQ(layers(0), 2);
  m_now = 20000;
  relayWithLayerCounts({3});
  EXPECT_EQ(layers(0), 3);
}

TEST_F(SvcVideoQualityManagerTest, SilentSenderStartsOverAndItsOldStateIsCleanedUp) {
  relayWithLayerCounts({1, 2});
  EXPECT_TRUE(m_manager->cleanupTimer()->isActive());
  EXPECT_EQ(m_manager->sampleCount(m_senders.at(0)->userSessionId()), 1);

  m_now = 10001;
  relay(1, frameWithLayers(2));
  EXPECT_EQ(layers(0), -1);  // no longer active
  relay(0);
  EXPECT_EQ(layers(0), 3);
  EXPECT_EQ(m_manager->sampleCount(m_senders.at(0)->userSessionId()), 0);
  EXPECT_EQ(m_manager->senderStateCount(), 4);

  // The cleanup drops the stale state; once every state is stale, it stops.
  m_manager->cleanupTimer()->fire();
  EXPECT_EQ(m_manager->senderStateCount(), 2);
  m_now = 30000;
  m_manager->cleanupTimer()->fire();
  EXPECT_EQ(m_manager->senderStateCount(), 0);
  EXPECT_FALSE(m_manager->cleanupTimer()->isActive());
  // Pending frames are never cleaned up.
  EXPECT_EQ(m_manager->pendingFrameCount(), 2);
}

TEST_F(SvcVideoQualityManagerTest, DelayTrendFollowsConfirmedSamples) {
  const QByteArray sender = m_senders.at(0)->userSessionId();
  // Sent every 10 ms, received every 11 ms: the delay grows by a tenth.
  for (int sample = 0; sample < 32; ++sample) {
    m_utc.set(1000000 + 10 * sample);
    const qint64 eventId = relay(0).svcVideoFrameEventId();
    EXPECT_EQ(m_manager->delayTrend(sender), 0) << sample;
    confirm(eventId, 5000 + 11 * sample);
  }
  EXPECT_NEAR(m_manager->delayTrend(sender), 0.1, 1e-12);
  EXPECT_EQ(m_manager->sampleCount(sender), 32);
  // Above 0.08: a step-down, though not again within 2500 ms.
  EXPECT_EQ(layers(0), 3);
  m_now = 2500;
  m_utc.set(1000000 + 320);
  confirm(relay(0).svcVideoFrameEventId(), 5000 + 11 * 32);
  EXPECT_NEAR(m_manager->delayTrend(sender), 0.1, 1e-12);
  EXPECT_EQ(layers(0), 2);
  EXPECT_EQ(m_manager->sampleCount(sender), 32);

  // Two frames within one millisecond leave the trend where it was, still finite.
  const qint64 sameMillisecond = relay(0).svcVideoFrameEventId();
  confirm(sameMillisecond, 5000 + 11 * 32 + 3);
  EXPECT_NEAR(m_manager->delayTrend(sender), 0.1, 1e-12);
  EXPECT_EQ(m_manager->sampleCount(sender), 32);
  // Delivery back in step: the trend decays.
  m_utc.set(1000000 + 330);
  confirm(relay(0).svcVideoFrameEventId(), 5000 + 11 * 32 + 3 + 10);
  EXPECT_NEAR(m_manager->delayTrend(sender), 0.095, 1e-12);
}

TEST_F(SvcVideoQualityManagerTest, WindowRelayedInOneMillisecondKeepsTrendFinite) {
  const QByteArray sender = m_senders.at(0)->userSessionId();
  for (int sample = 0; sample < 40; ++sample) {
    confirm(relay(0).svcVideoFrameEventId(), 5000 + sample);
    ASSERT_TRUE(std::isfinite(m_manager->delayTrend(sender))) << sample;
  }
  EXPECT_EQ(m_manager->delayTrend(sender), 0);
  EXPECT_EQ(m_manager->sampleCount(sender), 32);
}

TEST_F(SvcVideoQualityManagerTest, IgnoresUnknownRepeatedAndOrphanedConfirmations) {
  const qint64 first = relay(0).svcVideoFrameEventId();
  const qint64 second = relay(1).svcVideoFrameEventId();
  confirm(99, 0);
  confirm(first, 0);
  confirm(first, 0);
  EXPECT_EQ(m_manager->pendingFrameCount(), 1);
  EXPECT_EQ(m_manager->sampleCount(m_senders.at(0)->userSessionId()), 1);

  // The second sender goes stale: its confirmation leaves the pending list, counted nowhere.
  m_now = 10001;
  relay(0);
  confirm(second, 0);
  EXPECT_EQ(m_manager->pendingFrameCount(), 1);
  EXPECT_EQ(m_manager->sampleCount(m_senders.at(1)->userSessionId()), 0);
}

}  // namespace
