// BER element lists from bytes: a parsed list keeps its bytes, its elements cover them exactly,
// every reader answers without reading past the bytes, and each element written again from its
// identifier and content reads back the same.
#include "Asn1ArgList.h"
#include "FuzzSupport.h"

namespace {

// Nesting deeper than this is left unread, so a deep input costs no deep recursion here.
constexpr int kMaxDepth = 64;

// Checks one level of elements, then calls itself on content that parses as a list of its own.
// That includes primitive elements whose bytes happen to be valid, not just sequences. A level at
// kMaxDepth is still checked but not descended into.
void check(const Asn1ArgList &list, int depth) {
  QByteArray covered;
  Asn1ArgList rewritten;
  for (qsizetype i = 0; i < list.count(); ++i) {
    QByteArray whole;
    QByteArray content;
    FUZZ_REQUIRE(list.getElement(i, true, &whole));
    FUZZ_REQUIRE(list.getElement(i, false, &content));
    FUZZ_REQUIRE(whole.endsWith(content));
    covered += whole;
    const Asn1Identifier identifier = list.identifier(i);
    FUZZ_REQUIRE(!identifier.isNull());
    rewritten.addElement(identifier, content);

    qint32 number = 0;
    QByteArray octets;
    QString text;
    static_cast<void>(list.getInteger(i, &number));
    static_cast<void>(list.getEnumerated(i, &number));
    static_cast<void>(list.getOctetString(i, &octets));
    static_cast<void>(list.getOctetString(i, &text));
    Asn1ArgList inner;
    const bool isSequence = list.getSequence(i, &inner);
    // This holds one way only: an element with the sequence identifier may still fail to read as
    // one.
    FUZZ_REQUIRE(!isSequence || identifier == Asn1Identifier::Sequence);
    if (depth < kMaxDepth && Asn1ArgList::fromByteArray(content, &inner)) {
      FUZZ_REQUIRE(inner.toByteArray() == content);
      check(inner, depth + 1);
    }
  }
  FUZZ_REQUIRE(covered == list.toByteArray());
  FUZZ_REQUIRE(!list.getElement(list.count(), true, &covered));
  FUZZ_REQUIRE(!list.getElement(-1, true, &covered));

  Asn1ArgList reparsed;
  // The comparison below goes by identifier and content, not by bytes: BER lets a length take more
  // bytes than it needs, so the rewritten form may differ from the input.
  FUZZ_REQUIRE(Asn1ArgList::fromByteArray(rewritten.toByteArray(), &reparsed));
  FUZZ_REQUIRE(reparsed.count() == list.count());
  for (qsizetype i = 0; i < list.count(); ++i) {
    QByteArray before;
    QByteArray after;
    FUZZ_REQUIRE(list.getElement(i, false, &before) && reparsed.getElement(i, false, &after));
    FUZZ_REQUIRE(before == after && list.identifier(i) == reparsed.identifier(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  Asn1ArgList list;
  if (!Asn1ArgList::fromByteArray(bytes, &list)) {
    // A rejected input must leave the list empty, not holding elements read before the fault.
    FUZZ_REQUIRE(list.count() == 0);
    return 0;
  }
  FUZZ_REQUIRE(list.toByteArray() == bytes);
  check(list, 0);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  Asn1ArgList scalars;
  scalars.addBoolean(true);
  // -129 is the first negative value that needs two content bytes; -128 still fits in one.
  scalars.addInteger(-129);
  scalars.addInteger(2147483647);
  scalars.addEnumerated(2);
  scalars.addNull();
  scalars.addOctetString(QStringLiteral("h\u00e9llo"));
  // Longer than the 127 bytes a one-byte length can give. The content also reads as BER: 0x30 is
  // the sequence tag and then the length 48, which makes six elements of 50 bytes.
  scalars.addOctetString(QByteArray(300, '\x30'));
  scalars.addContextSpecificString(7, QStringLiteral("objectClass"));

  Asn1ArgList values;
  values.addOctetString(QByteArray("top"));
  values.addOctetString(QByteArray("person"));
  Asn1ArgList attribute;
  attribute.addOctetString(QStringLiteral("objectClass"));
  attribute.addSet(values);
  Asn1ArgList nested;
  nested.addSequence(attribute);
  nested.addContextSpecific(3, attribute);
  nested.addSequence(Asn1ArgList());
  Asn1ArgList outer;
  outer.addSequence(nested);
  outer.addSequence(scalars);

  return {QByteArray(), scalars.toByteArray(), nested.toByteArray(), outer.toByteArray()};
}
