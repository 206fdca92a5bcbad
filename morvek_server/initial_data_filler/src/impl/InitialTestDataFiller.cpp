/*
 * Chains the test-data stages through their done signals, so that each finds the data it builds
 * on. startStage creates a stage, connects its done signal to the slot given and starts it; that
 * slot starts the following stage. To insert a stage, redirect the slot before it and add one for
 * its own end.
 */
#include "impl/InitialTestDataFiller.h"

#include <QDebug>

#include "impl/AttachmentPopulator.h"
#include "impl/PrivateRoomPopulator.h"
#include "impl/PublicRoomPopulator.h"
#include "impl/TestDataFillerContext.h"
#include "impl/TextMessagePopulator.h"
#include "impl/UserPopulator.h"

namespace initial_data_filler_impl {

InitialTestDataFiller::InitialTestDataFiller(TestDataFillerContext *context)
    : QObject(context), m_context(context) {}

template <typename PopulatorType>
void InitialTestDataFiller::startStage(void (InitialTestDataFiller::*onDone)()) {
  // Held by the context as QObject parent, and it deletes itself when done, so no pointer is kept
  // here.
  auto *populator = new PopulatorType(m_context);
  // Connected before the start, so the signal that carries the chain on cannot be missed.
  connect(populator, &Populator::done, this, onDone);
  populator->startAndDeleteLaterWhenDone();
}

void InitialTestDataFiller::start() {
  startStage<UserPopulator>(&InitialTestDataFiller::onUserPopulatorDone);
}

void InitialTestDataFiller::onUserPopulatorDone() {
  startStage<PrivateRoomPopulator>(&InitialTestDataFiller::onPrivateRoomPopulatorDone);
}

void InitialTestDataFiller::onPrivateRoomPopulatorDone() {
  startStage<PublicRoomPopulator>(&InitialTestDataFiller::onPublicRoomPopulatorDone);
}

void InitialTestDataFiller::onPublicRoomPopulatorDone() {
  startStage<TextMessagePopulator>(&InitialTestDataFiller::onTextMessagePopulatorDone);
}

void InitialTestDataFiller::onTextMessagePopulatorDone() {
  startStage<AttachmentPopulator>(&InitialTestDataFiller::onAttachmentPopulatorDone);
}

void InitialTestDataFiller::onAttachmentPopulatorDone() { qDebug() << "*** DONE ***"; }

}  // namespace initial_data_filler_impl
