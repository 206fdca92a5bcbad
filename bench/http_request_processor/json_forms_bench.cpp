// Cost of the JSON form of one page of messages as the web API writes it, against copying the
// same bytes.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <cstring>

#include "Attachment.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "impl/EntityJsonForms.h"

namespace {

constexpr int kPageSize = 1000;

// The two lists run in parallel: attachments[i] belongs to messages[i], so both must have the same
// length.
struct Page {
  QList<TextMessage> messages;
  QList<QList<Attachment>> attachments;
};

// Messages of a busy room: three readers each, every fourth with a ready attachment.
Page makePage() {
  Page page;
  for (int i = 0; i < kPageSize; ++i) {
    // Ids run from 100000 to 100999 and stay unique within the page.
    const qint64 id = 100000 + i;
    TextMessageProperties properties;
    TextMessageReadTimestamps readTimestamps;
    for (qint64 reader = 1; reader <= 3; ++reader) {
      readTimestamps.setReadTimestamp(reader, 1700000000000 + i);
    }
    properties.setTextMessageReadTimestamps(readTimestamps);
    // The second argument cycles through 1 to 5, and both timestamps grow by one per message, as
    // the read timestamps above do.
    page.messages.append(TextMessage(id, 1 + i % 5, 42, 0, TextMessageType::Regular,
                                     TextMarkupType::TextPlain,
                                     QStringLiteral("message text number %1 of the page").arg(i),
                                     properties, 1700000000000 + i, 1700000000000 + i));
    QList<Attachment> attachments;
    // True for i = 0, 4, 8 and so on, which gives 250 attachments for the 1000 messages.
    if (i % 4 == 0) {
      // The 20 bytes all hold the low byte of i, so i = 256 yields the same bytes as i = 0.
      attachments.append(Attachment(id, id, 42, AttachmentState::ReadyForDownloadFromServerToClient,
                                    QStringLiteral("report.pdf"), 123456,
                                    QByteArray(20, char(i)), AttachmentProperties(true),
                                    1700000000000, 1700000000000));
    }
    // An empty list is appended too, otherwise the index of the attachments would drift from that
    // of the messages after the first message without one.
    page.attachments.append(attachments);
  }
  return page;
}

// Walks kPageSize entries rather than the length of the lists, so the page must be a full one from
// makePage.
QByteArray pageJson(const Page &page) {
  QJsonArray messages;
  for (int i = 0; i < kPageSize; ++i) {
    messages.append(http_request_processor_impl::Utils::textMessageToJson(
        page.messages[i], page.attachments[i], 2));
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("messages"), messages}})
      .toJson(QJsonDocument::Indented);
}

// The page is built before the timed loop; each pass then times the conversion of its entities,
// the document and its indented text.
void BM_MessagePageJson(benchmark::State &state) {
  const Page page = makePage();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray json = pageJson(page);
    // The page does not change between passes, so the size from the last pass stands for each of
    // them in the byte rate.
    bytes = json.size();
    benchmark::DoNotOptimize(json.constData());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_MessagePageJson);

// Baseline: one copy of as many bytes as the page's JSON.
void BM_CopyOfPageBytes(benchmark::State &state) {
  // Both the JSON and the target buffer are made before the loop, which leaves only the copy in
  // the measurement.
  const QByteArray json = pageJson(makePage());
  QByteArray target(json.size(), Qt::Uninitialized);
  for (auto _ : state) {
    std::memcpy(target.data(), json.constData(), json.size());
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(BM_CopyOfPageBytes);

}  // namespace
