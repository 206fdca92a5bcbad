/*
 * Measures how fast HttpRequestStreamReader turns buffered bytes into requests, against a bare
 * search for line ends in the same bytes. Each request is built once as a byte array; readRequests
 * replays it through one reader from an in-memory buffer, while readLines only walks its newlines.
 * The registered functions pair both measurements with a short GET and with one of 30 header
 * lines, so the ratio within a pair shows what the reader adds.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>

#include "HttpRequest.h"
#include "impl/HttpRequestStreamReader.h"

namespace {

QByteArray shortGet() {
  return "GET /api/v1/rooms HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
}

// A browser-like request: 30 header lines.
QByteArray getWithThirtyHeaders() {
  QByteArray request = "GET /api/v1/rooms/42/messages?limit=50&before=1700000000000 HTTP/1.1\r\n";
  request += "Host: chat.example.org\r\nConnection: keep-alive\r\n";
  request += "Cookie: SessionId=0f0e0d0c0b0a09080706050403020100ffeeddcc; theme=dark\r\n";
  // The four line ends so far are the request line and three headers, so i starts at 3 and the
  // loop adds 27 lines, X-Header-3 to X-Header-29, to reach 30.
  for (int i = request.count("\r\n") - 1; i < 30; ++i) {
    request += "X-Header-" + QByteArray::number(i) + ": value-" + QByteArray(24, char('a' + i % 26)) + "\r\n";
  }
  return request + "\r\n";
}

// Requests per second of the reader over one buffered request.
void readRequests(benchmark::State &state, const QByteArray &request) {
  QBuffer buffer;
  buffer.setData(request);
  buffer.open(QIODevice::ReadOnly);
  http_server_core_impl::HttpRequestStreamReader reader(&buffer, nullptr);
  qint64 announced = 0;
  // The slot takes over the announced request and deletes it; otherwise each pass would leave one
  // behind.
  QObject::connect(&reader, &http_server_core_impl::HttpRequestStreamReader::httpRequestReady,
                   [&announced](HttpRequest *request) {
                     ++announced;
                     delete request;
                   });
  for (auto _ : state) {
    // Rewinds the buffer so that the same reader meets the same bytes again, like repeated
    // requests on a kept connection.
    buffer.seek(0);
    reader.onTcpSocketReadyRead();
  }
  // One request must be announced per pass, or the rates below would count work that was not done.
  if (announced != qint64(state.iterations())) {
    state.SkipWithError("not every request was announced");
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * request.size());
}

// Baseline: the least any line-based reader does with the same bytes, finding its lines.
void readLines(benchmark::State &state, const QByteArray &request) {
  for (auto _ : state) {
    // Each request ends with a newline, so indexOf finds one for every start before the end, and
    // the loop stops exactly at the size.
    for (qsizetype at = 0; at < request.size();) {
      const qsizetype end = request.indexOf('\n', at);
      benchmark::DoNotOptimize(QByteArrayView(request).sliced(at, end + 1 - at));
      at = end + 1;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * request.size());
}

void BM_RequestReaderShortGet(benchmark::State &state) { readRequests(state, shortGet()); }
void BM_ReadLinesBaselineShortGet(benchmark::State &state) { readLines(state, shortGet()); }
void BM_RequestReaderThirtyHeaders(benchmark::State &state) { readRequests(state, getWithThirtyHeaders()); }
void BM_ReadLinesBaselineThirtyHeaders(benchmark::State &state) { readLines(state, getWithThirtyHeaders()); }

BENCHMARK(BM_RequestReaderShortGet);
BENCHMARK(BM_ReadLinesBaselineShortGet);
BENCHMARK(BM_RequestReaderThirtyHeaders);
BENCHMARK(BM_ReadLinesBaselineThirtyHeaders);

}  // namespace
