/*
 * Uploads a 200 MiB file with the curl program to a server in this process and checks that it
 * arrives unchanged while memory use grows by less than 24 MiB. The request handler hashes part 0
 * through its device and records what it saw; the checks follow once curl has exited. A timer
 * samples memory meanwhile, which needs the event loop to run during runProgram().
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "HttpMultipartPartDevice.h"
#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "HttpTestSupport.h"
#include "MemoryInUse.h"

namespace {

using test_support::memoryInUse;

// Writes size bytes of a varying pattern and returns their SHA-256.
QByteArray writeUploadFile(const QString &path, qint64 size) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  quint32 state = 12345;
  // Whole 1 MiB chunks are written, so a size that is not a multiple is rounded up. The state
  // carries on between chunks and starts from a fixed value, giving the same file on each run.
  for (qint64 written = 0; written < size; written += chunk.size()) {
    for (qsizetype i = 0; i < chunk.size(); i += 4) {
      state = state * 1664525u + 1013904223u;
      std::memcpy(chunk.data() + i, &state, 4);
    }
    file.write(chunk);
    hash.addData(chunk);
  }
  return hash.result();
}

TEST(MultipartUploadTest, CurlUploadsTwoHundredMegabytesThroughTheDisk) {
  constexpr qint64 kFileSize = 200 << 20;
  QTemporaryDir dir;
  const QString uploadPath = dir.filePath(QStringLiteral("upload.bin"));
  const QByteArray expectedHash = writeUploadFile(uploadPath, kFileSize);

  HttpServer server;
  http_test::LoopbackHttpListener listener(&server, http_test::Transport::Plain);
  QByteArray receivedHash;
  qint64 receivedSize = -1;
  QString partFile;
  QList<HttpNameValuePair> parameters;
  QObject::connect(&server, &HttpServer::httpRequest, [&](HttpRequestContext *context) {
    std::unique_ptr<HttpMultipartPartDevice> part(context->request()->body()->part(0));
    if (part && part->open(QIODevice::ReadOnly)) {
      partFile = part->fileName();
      parameters = part->contentDispositionParameters();
      receivedSize = part->size();
      QCryptographicHash hash(QCryptographicHash::Sha256);
      // Hashing from the device reads it in blocks, so the content is not held in memory as a
      // whole.
      hash.addData(part.get());
      receivedHash = hash.result();
    }
    // Sent even when the part is missing, so curl gets its answer and the checks below report the
    // failure.
    context->response()->send("stored");
  });

  const qint64 baseline = memoryInUse();
  qint64 peak = baseline;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] { peak = qMax(peak, memoryInUse()); });
  sampler.start(5);
  // "Expect:" without a value makes curl drop that header, so it sends the body without waiting
  // for a 100 Continue.
  const http_test::ProgramResult curl = http_test::runProgram(
      QStringLiteral("curl"),
      {QStringLiteral("-sS"), QStringLiteral("-H"), QStringLiteral("Expect:"), QStringLiteral("-F"),
       QStringLiteral("file=@") + uploadPath,
       QStringLiteral("http://127.0.0.1:%1/upload").arg(listener.serverPort())});
  sampler.stop();
  http_test::drainEvents();

  ASSERT_TRUE(curl.ok) << curl.errors.constData();
  EXPECT_EQ(curl.output, QByteArray("stored"));
  EXPECT_EQ(receivedSize, kFileSize);
  EXPECT_EQ(receivedHash.toHex(), expectedHash.toHex());
  const QList<HttpNameValuePair> expectedParameters{{QStringLiteral("name"), QStringLiteral("file")},
                                                    {QStringLiteral("filename"), QStringLiteral("upload.bin")}};
  EXPECT_EQ(parameters, expectedParameters);
  EXPECT_LT(peak - baseline, qint64(24) << 20);
  // An empty path does not exist either, so without this the last check would pass when no part
  // was opened.
  ASSERT_FALSE(partFile.isEmpty());
  EXPECT_FALSE(QFile::exists(partFile));
}

}  // namespace
