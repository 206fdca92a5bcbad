/*
 * Checks BER lists, identifiers and lengths by writing them, reading them back and comparing. For
 * lists, randomNode() makes a tree of model values, written() encodes it with the adders, and
 * expectReadsBack() walks the parsed list and the model side by side, going into nested lists.
 * Identifiers are tried over the full range of class, form and tag, and lengths at the values
 * where their encoded size changes. Refused input is checked as well, including that outputs stay
 * untouched.
 */
#include <gmock/gmock.h>

#include <QRandomGenerator>
#include <variant>
#include <vector>

#include "Asn1ArgList.h"
#include "Asn1Identifier.h"
#include "Asn1Length.h"
#include "LogCapture.h"

using test_support::LogCapture;

namespace {

// A model element: a number, some octets, or a SEQUENCE or SET of elements.
struct Node {
  // The order matters: randomNode() picks by number, and the first three kinds are the ones
  // without children.
  enum Kind { Integer, Enumerated, Octets, Sequence, Set } kind = Integer;
  qint32 number = 0;
  QByteArray octets;
  std::vector<Node> children;
};

Node randomNode(QRandomGenerator &random, int depth) {
  // At depth 3 only the first three kinds can be drawn, which ends the recursion.
  const int kind = random.bounded(depth < 3 ? 5 : 3);
  Node node;
  node.kind = Node::Kind(kind);
  switch (node.kind) {
    // The right shift by 0 to 31 bits keeps the sign: shifting by 31 leaves 0 or -1, and by 0 the
    // full 32-bit value.
    case Node::Integer:
    case Node::Enumerated:
      // Small, byte-boundary and extreme values alike.
      node.number = static_cast<qint32>(random.generate()) >> random.bounded(32);
      break;
    case Node::Octets: {
      // Pairs such as 127 and 128, 255 and 256, or 65535 and 65536 lie on both sides of a change
      // in the number of length octets.
      const int sizes[] = {0, 1, 127, 128, 255, 256, 300, 65535, 65536};
      node.octets = QByteArray(sizes[random.bounded(9)], char(random.bounded(256)));
      break;
    }
    default:
      for (int i = random.bounded(4); i > 0; --i) {
        node.children.push_back(randomNode(random, depth + 1));
      }
  }
  return node;
}

// Children are encoded before their parent, since the parent's length counts their finished
// octets.
Asn1ArgList written(const std::vector<Node> &nodes) {
  Asn1ArgList list;
  for (const Node &node : nodes) {
    switch (node.kind) {
      case Node::Integer:
        list.addInteger(node.number);
        break;
      case Node::Enumerated:
        list.addEnumerated(node.number);
        break;
      case Node::Octets:
        list.addOctetString(node.octets);
        break;
      case Node::Sequence:
        list.addSequence(written(node.children));
        break;
      case Node::Set:
        list.addSet(written(node.children));
        break;
    }
  }
  return list;
}

// Reads every element back with its typed reader, and checks the other readers refuse it.
void expectReadsBack(const Asn1ArgList &list, const std::vector<Node> &nodes) {
  // Stops here on a wrong count, as the loop would otherwise index past the end of nodes.
  ASSERT_EQ(list.count(), qsizetype(nodes.size()));
  for (qsizetype i = 0; i < list.count(); ++i) {
    const Node &node = nodes[i];
    // These start values must survive each reader that refuses the element. One number serves both
    // integer readers because at most one of them matches.
    qint32 number = 12345;
    QByteArray octets("unchanged");
    Asn1ArgList inner;
    EXPECT_EQ(list.getInteger(i, &number), node.kind == Node::Integer);
    EXPECT_EQ(list.getEnumerated(i, &number), node.kind == Node::Enumerated);
    EXPECT_EQ(list.getOctetString(i, &octets), node.kind == Node::Octets);
    const bool isSequence = list.getSequence(i, &inner);
    EXPECT_EQ(isSequence, node.kind == Node::Sequence);
    const bool isSet = list.getSet(i, &inner);
    EXPECT_EQ(isSet, node.kind == Node::Set);
    switch (node.kind) {
      case Node::Integer:
      case Node::Enumerated:
        EXPECT_EQ(number, node.number);
        EXPECT_EQ(octets, "unchanged");
        break;
      case Node::Octets:
        EXPECT_EQ(number, 12345);
        EXPECT_EQ(octets, node.octets);
        break;
      default:
        expectReadsBack(inner, node.children);
    }
  }
}

TEST(Asn1ArgListTest, WrittenElementsParseAndReadBack) {
  // The fixed seed repeats the same lists on every run, so a failing round can be reproduced.
  QRandomGenerator random(62);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    std::vector<Node> nodes;
    for (int i = random.bounded(5); i > 0; --i) {
      nodes.push_back(randomNode(random, 0));
    }
    const Asn1ArgList list = written(nodes);
    Asn1ArgList parsed;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(list.toByteArray(), &parsed));
    // The defaulted comparison covers offsets as well as bytes, so the parser must find the same
    // element starts that the adders recorded.
    EXPECT_EQ(parsed, list);
    expectReadsBack(parsed, nodes);
    // A list cut anywhere inside its last element no longer parses, and leaves out as it was.
    if (list.count() > 0) {
      QByteArray last;
      ASSERT_TRUE(list.getElement(list.count() - 1, true, &last));
      const QByteArray bytes = list.toByteArray();
      Asn1ArgList out = list;
      // Cuts stay shorter than the last element, because removing it entirely would leave a valid
      // shorter list. For 02 01 05 they are 1, 1 and 2 octets.
      for (qsizetype cut : {qsizetype(1), last.size() / 2, last.size() - 1}) {
        if (cut > 0 && cut < last.size()) {
          EXPECT_FALSE(Asn1ArgList::fromByteArray(bytes.chopped(cut), &out));
          EXPECT_EQ(out, list);
        }
      }
    }
  }
}

TEST(Asn1ArgListTest, IdentifiersOfEveryClassFormAndTagRoundTrip) {
  for (qint32 tagClass = 0; tagClass < 4; ++tagClass) {
    for (qint32 constructed = 0; constructed < 2; ++constructed) {
      // Universal tags start at 1 because universal 0 is refused when read.
      for (qint32 tag = tagClass == Asn1Identifier::Universal ? 1 : 0; tag <= 127; ++tag) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(tagClass).arg(constructed).arg(tag).toStdString());
        const Asn1Identifier identifier(tagClass, constructed, tag);
        // The two extra octets must still be there afterwards, proving that no more than the
        // identifier was removed. They make the size 3 for tags up to 30 and 4 above.
        QByteArray bytes = identifier.toByteArray() + QByteArray("\x01\x02");
        ASSERT_EQ(bytes.size(), tag <= 30 ? 3 : 4);
        const Asn1Identifier read = Asn1Identifier::takeFromByteArray(bytes);
        EXPECT_FALSE(read.isNull());
        EXPECT_EQ(read, identifier);
        EXPECT_EQ(bytes, QByteArray("\x01\x02"));
      }
    }
  }
  EXPECT_TRUE(Asn1Identifier(2, 0, 128).toByteArray().isEmpty());
  EXPECT_TRUE(Asn1Identifier().toByteArray().isEmpty());
  EXPECT_EQ(Asn1Identifier::Sequence.toByteArray(), Asn1Identifier::encodedSequence());
  // Universal 0 is end-of-contents, whatever its form.
  for (const char *octets : {"\x00", "\x20"}) {
    // The explicit size is needed because "\x00" read as a C string would be empty.
    QByteArray bytes(octets, 1);
    EXPECT_TRUE(Asn1Identifier::takeFromByteArray(bytes).isNull());
    EXPECT_EQ(bytes.size(), 1);
  }
  Asn1ArgList list;
  list.addContextSpecific(128, Asn1ArgList());
  list.addContextSpecificString(-1, QStringLiteral("x"));
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.toByteArray().isEmpty());
}

TEST(Asn1ArgListTest, LengthsRoundTripAndHugeOnesNeverFit) {
  const struct {
    quint32 value;
    int count;
  } cases[] = {{0, 0},         {127, 0},      {128, 1},        {255, 1},
               {256, 2},       {65535, 2},    {65536, 4},      {16777215, 4},
               {0x80000000u, 4}, {0xFFFFFFFFu, 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    // 65536 and 16777215 would fit in three octets, yet a count of 4 is expected, since three are
    // not written.
    const Asn1Length length(c.value);
    EXPECT_EQ(length.lengthOctetCount(), c.count);
    const QByteArray bytes = length.toByteArray();
    EXPECT_EQ(bytes.size(), 1 + c.count);
    EXPECT_EQ(Asn1Length::fromByteArray(bytes), length);
    // No input holds that much content: the element is refused, not allocated.
    if (c.value > 16) {
      Asn1ArgList out;
      EXPECT_FALSE(Asn1ArgList::fromByteArray(QByteArray("\x04") + bytes + QByteArray(16, 'x'),
                                              &out));
    }
  }
  LogCapture capture;
  // This header is complete, with five octets after 0x85, so refusing it logs a line. The next one
  // announces three octets but holds one, and is refused silently, which leaves exactly one
  // captured line.
  EXPECT_TRUE(Asn1Length::fromByteArray(QByteArray("\x85\x00\x00\x00\x00\x01", 6)).isNull());
  EXPECT_TRUE(Asn1Length::fromByteArray(QByteArray("\x83\x01", 2)).isNull());
  // Two spaces precede the 5: one ends the message text and QDebug inserts the other.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Unsupported Length octets number:  5")});
  EXPECT_TRUE(Asn1Length().toByteArray().isEmpty());
}

}  // namespace
