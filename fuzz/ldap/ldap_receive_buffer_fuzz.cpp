// The stream reader of the directory client: any octets, cut into reads at any points, give the
// same messages in the same order as the whole stream at once, and the same end (waiting for
// more, unreadable, or too large; a message over the size limit is never taken). The first
// octet of the input chooses the read sizes.
#include <QList>

#include "FuzzSupport.h"
#include "impl/LDAPMessageEnvelope.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPReceiveBuffer.h"

using namespace ldap_impl;

namespace {

struct Drained {
  QList<QByteArray> contents;
  bool isUnreadable = false;
  bool isTooLarge = false;
};

Drained drain(const QList<QByteArray> &reads) {
  Drained drained;
  LDAPReceiveBuffer buffer;
  for (const QByteArray &read : reads) {
    buffer.append(read);
    for (;;) {
      LDAPMessageEnvelope envelope;
      const LDAPReceiveBuffer::Take take = buffer.take(&envelope);
      if (take == LDAPReceiveBuffer::Take::Message) {
        FUZZ_REQUIRE(!envelope.isNull());
        FUZZ_REQUIRE(envelope.content().size() < LDAPReceiveBuffer::kMaxMessageOctets);
        drained.contents.append(envelope.content());
        continue;
      }
      if (take == LDAPReceiveBuffer::Take::Unreadable) {
        drained.isUnreadable = true;
        return drained;
      }
      if (take == LDAPReceiveBuffer::Take::TooLarge) {
        drained.isTooLarge = true;
        return drained;
      }
      break;
    }
  }
  return drained;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const int step = data[0] % 17 + 1;
  const QByteArray stream = fuzzBytes(data + 1, size - 1);
  QList<QByteArray> reads;
  for (qsizetype at = 0, i = 0; at < stream.size(); ++i) {
    const qsizetype length = qMin<qsizetype>(1 + (i * step) % 23, stream.size() - at);
    reads.append(stream.mid(at, length));
    at += length;
  }
  const Drained whole = drain({stream});
  const Drained cut = drain(reads);
  FUZZ_REQUIRE(whole.contents == cut.contents);
  FUZZ_REQUIRE(whole.isUnreadable == cut.isUnreadable);
  FUZZ_REQUIRE(whole.isTooLarge == cut.isTooLarge);
  for (const QByteArray &content : whole.contents) {
    FUZZ_REQUIRE(LDAPMessageEnvelope::fromContent(content).toByteArray().size() > content.size());
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray bind =
      LDAPMessageEnvelope(LDAPMessageBindRequest(1, QStringLiteral("cn=admin"), QStringLiteral("x")))
          .toByteArray();
  const QByteArray del =
      LDAPMessageEnvelope(LDAPMessageDeleteRequest(2, QStringLiteral("cn=a"))).toByteArray();
  const QByteArray large =
      LDAPMessageEnvelope::fromContent(QByteArray(300, 'a')).toByteArray();
  return {
      QByteArray(1, '\x03') + bind + del,
      QByteArray(1, '\x05') + QByteArray::fromHex("0000") + del + large.left(100),
      QByteArray(1, '\x07') + QByteArray::fromHex("3083000003020109") + bind,
      QByteArray(1, '\x00') + QByteArray::fromHex("308002010500003005"),
      // The largest message announced, one octet more, 2 GiB behind a whole message.
      QByteArray(1, '\x02') + QByteArray::fromHex("308400FFFFFA020101"),
      QByteArray(1, '\x04') + QByteArray::fromHex("308400FFFFFB020101"),
      QByteArray(1, '\x06') + del + QByteArray::fromHex("30847FFFFFFF"),
  };
}
