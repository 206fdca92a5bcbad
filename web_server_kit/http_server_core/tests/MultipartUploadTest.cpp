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

#if defined(__SANITIZE_ADDRESS__)
// Part of the sanitizer runtime; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the process holds: live heap under AddressSanitizer (whose quarantine of freed blocks
// would swamp the resident size), else the resident size.
qint64 memoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return qint64(__sanitizer_get_current_allocated_bytes());
#else
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
  }
  return 0;
#endif
}

// Writes size bytes of a varying pattern and returns their SHA-256.
QByteArray writeUploadFile(const QString &path, qint64 size) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  quint32 state = 12345;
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
      hash.addData(part.get());
      receivedHash = hash.result();
    }
    context->response()->send("stored");
  });

  const qint64 baseline = memoryInUse();
  qint64 peak = baseline;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] { peak = qMax(peak, memoryInUse()); });
  sampler.start(5);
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
  ASSERT_FALSE(partFile.isEmpty());
  EXPECT_FALSE(QFile::exists(partFile));
}

}  // namespace
