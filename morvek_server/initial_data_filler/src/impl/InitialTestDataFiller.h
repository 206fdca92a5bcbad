#pragma once

#include <QObject>

namespace initial_data_filler_impl {

class TestDataFillerContext;

// Runs the test-data stages one after the other: users, private rooms, public rooms, text
// messages, attachments. Each stage starts inside the done signal of the one before.
class InitialTestDataFiller : public QObject {
  Q_OBJECT

 public:
  // `context` must outlive the filler.
  explicit InitialTestDataFiller(TestDataFillerContext *context);

  void start();

 private slots:
  void onUserPopulatorDone();
  void onPrivateRoomPopulatorDone();
  void onPublicRoomPopulatorDone();
  void onTextMessagePopulatorDone();
  void onAttachmentPopulatorDone();

 private:
  template <typename PopulatorType>
  void startStage(void (InitialTestDataFiller::*onDone)());

  TestDataFillerContext *m_context;
};

}  // namespace initial_data_filler_impl
