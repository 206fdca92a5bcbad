// The profile fields and message metadata of a database file of the previous format, which the
// start-up conversion decodes from whatever the old file holds. Nothing may fail the decoding:
// a malformed part only logs, and a profile keeps at most one e-mail address.
#include "ArgList.h"
#include "FuzzSupport.h"
#include "V8ToV9DatabaseConvertor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  const UserProperties properties =
      V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(bytes);
  FUZZ_REQUIRE(properties.m_emailAddresses.size() <= 1);
  TextMessageType type = TextMessageType::Regular;
  TextMessageProperties messageProperties;
  V8ToV9DatabaseConvertor::processSerializedTextMessageMetadata(bytes, &type, &messageProperties);
  V8ToV9DatabaseConvertor::processSerializedTextMessageMetadataProperties(bytes,
                                                                          &messageProperties);
  static_cast<void>(messageProperties.toByteArray());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  ArgList nickname;
  nickname.addInt16(5);
  nickname.addString(QStringLiteral("Al"));
  ArgList emails;
  emails.addInt16(11);
  emails.addStringList({QStringLiteral("a@x.org"), QStringLiteral("b@x.org")});
  ArgList birthday;
  birthday.addInt16(6);
  birthday.addInt64(2451545);
  ArgList profile;
  profile.addByteArray(nickname.toByteArray());
  profile.addByteArray(emails.toByteArray());
  profile.addByteArray(birthday.toByteArray());

  ArgList metadataProperties;
  metadataProperties.addInt16(1);
  metadataProperties.addByteArray(QByteArray("\x5c\x11\0\0\0\0\0\0", 8));
  metadataProperties.addInt16(2);
  metadataProperties.addByteArray(QByteArray(16, '\x01'));
  ArgList metadata;
  metadata.addInt8(1);
  metadata.addInt16(256);
  metadata.addInt8(3);
  metadata.addInt8(3);
  metadata.addInt8(5);
  metadata.addInt64(8);
  metadata.addInt8(6);
  metadata.addByteArray(metadataProperties.toByteArray());
  return {profile.toByteArray(), metadata.toByteArray(), metadataProperties.toByteArray(),
          QByteArray()};
}
