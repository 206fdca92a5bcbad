// The SMTP reply-line reader over a server stream that arrives in chunks (ChunkedStream): the
// lines it emits must not depend on how the stream was cut, and each must be one the session
// and the mail transfer can take (a code from 200 to 599, a keyword without white space, a
// continuation line only with a keyword).
#include <QBuffer>
#include <QList>

#include "../http/ChunkedStream.h"
#include "FuzzSupport.h"
#include "impl/SmtpLineReader.h"

namespace {

using email_kit_impl::SmtpLine;
using email_kit_impl::SmtpLineReader;

QList<SmtpLine> readStream(const QByteArray &stream, const QList<int> &chunkSizes) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  SmtpLineReader reader(&buffer, nullptr);
  QList<SmtpLine> lines;
  QObject::connect(&reader, &SmtpLineReader::ready, [&](const SmtpLine &line) {
    FUZZ_REQUIRE(line.m_code >= 200 && line.m_code <= 599);
    FUZZ_REQUIRE(line.m_isLast || !line.m_keyword.isEmpty());
    for (const QChar c : line.m_keyword) {
      FUZZ_REQUIRE(!c.isSpace());
    }
    lines.append(line);
  });
  for (qsizetype at = 0, chunk = 0; at < stream.size(); ++chunk) {
    const qsizetype length = chunkSizes.at(chunk % chunkSizes.size());
    appendToDevice(&buffer, stream.mid(at, length));
    at += length;
    emit buffer.readyRead();
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const ChunkedStream chunked = ChunkedStream::fromInput(input);
  const QList<SmtpLine> inChunks = readStream(chunked.stream, chunked.chunkSizes);
  FUZZ_REQUIRE(inChunks == readStream(chunked.stream, chunked.whole()));
  return 0;
}

// What the scripted test server says in the client's tests: greetings, EHLO replies, STARTTLS
// with injected plain text, AUTH LOGIN challenges, and the replies of a mail transfer.
QList<QByteArray> fuzzSeeds() {
  const QByteArray cuts = ChunkedStream::cuts({1, 5, 13}).toByteArray();
  return {
      cuts + "220-mail.example.test first\r\n220 second\r\n"
             "250-mail.example.test\r\n250-AUTH LOGIN PLAIN\r\n250 STARTTLS\r\n220 go ahead\r\n",
      cuts + "220 go\r\n250 x\r\n",
      cuts + "220 mail.example.test ready\r\n250-mail.example.test\r\n250 AUTH login plain\r\n"
             "334 VXNlcm5hbWU6\r\n334 cGFzc3dvcmQ6\r\n235 accepted\r\n",
      cuts + "250 sender ok\r\n250 recipient ok\r\n354 go ahead\r\n250 queued\r\n",
      cuts + "554 go away\r\n502 what\r\n454 not now\r\n504 no\r\n334 Zm9vOg==\r\n"
             "535 bad credentials\r\n550 no such user\r\n",
      cuts + "199 x\r\n600 x\r\n25\r\n\r\n250:x\r\n250-\r\n354\r\n250 caf\xe9 ok\r\nno CR\n",
  };
}
