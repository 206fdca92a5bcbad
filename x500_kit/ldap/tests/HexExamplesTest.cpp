// Every hex example of the codec and of the messages, in one table: each row runs a writer or a
// reader and describes what it gave, with the Critical lines it logged.
#include <gmock/gmock.h>

#include <functional>

#include "Asn1ArgList.h"
#include "Asn1Identifier.h"
#include "Asn1Length.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"
#include "LdapTestBytes.h"
#include "LogCapture.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPMessageResponses.h"

using namespace ldap_impl;
using ldap_test::hexOf;
using ldap_test::octets;
using test_support::LogCapture;

namespace {

// The helpers return this text instead of failing the test themselves, so a refusal can stand in
// the table as an expected result like any other.
const QString kRefused = QStringLiteral("refused");

// The adder runs on a fresh list, so the text is exactly what that one call wrote: addInteger(3)
// gives identifier 02, length 01 and content 03.
QString written(const std::function<void(Asn1ArgList &)> &add) {
  Asn1ArgList list;
  add(list);
  return hexOf(list.toByteArray());
}

// The content octets the adder wrote, then the value getInteger reads back from them.
QString integer(qint32 value) {
  Asn1ArgList list;
  list.addInteger(value);
  QByteArray content;
  qint32 back = 0;
  // With false, getElement leaves out the identifier and the length, so only the content is
  // printed. For 128 that is 00 80: without the leading 00 the top bit of 80 would make the number
  // negative. For -129 it is FF 7F, as FF alone would already mean -1.
  if (!list.getElement(0, false, &content) || !list.getInteger(0, &back)) {
    return kRefused;
  }
  return hexOf(content) + QStringLiteral(" -> ") + QString::number(back);
}

// A failed parse and a failed getInteger give the same text, so a refused row does not tell which
// step refused. The three content octets 01 00 00 give 65536.
QString readInteger(const char *hex) {
  Asn1ArgList list;
  qint32 value = 0;
  if (!Asn1ArgList::fromByteArray(octets(hex), &list) || !list.getInteger(0, &value)) {
    return kRefused;
  }
  return QString::number(value);
}

// The length octets written for a content of `size` octets.
QString lengthOctets(qsizetype size) {
  Asn1ArgList list;
  list.addOctetString(QByteArray(size, 'x'));
  const QByteArray bytes = list.toByteArray();
  // Cuts off the one identifier octet in front and the content behind. For 300 the element has 1 +
  // 3 + 300 = 304 octets, so three remain: 82 01 2C, where 012C is 300. For 70000 the writer uses
  // four length octets with a leading 00, although the reader also takes the three-octet form.
  return hexOf(bytes.mid(1, bytes.size() - 1 - size));
}

// takeFromByteArray removes what it reads from its argument, so the size before and after shows
// how many octets it used. A refusal must leave the input as it was; if it does not, the text
// differs from kRefused and the row fails. In 1F 1F the first octet announces a tag number in the
// octets that follow, here 31; in 1F 80 the second octet promises another that is not there.
QString identifier(const char *hex) {
  QByteArray bytes = octets(hex);
  const qsizetype before = bytes.size();
  const Asn1Identifier read = Asn1Identifier::takeFromByteArray(bytes);
  if (read.isNull()) {
    return bytes.size() == before ? kRefused : QStringLiteral("refused, octets taken");
  }
  return QStringLiteral("class %1 constructed %2 tag %3, %4 octets")
      .arg(read.tagClass())
      .arg(read.constructed())
      .arg(read.tagNumber())
      .arg(before - bytes.size());
}

QString length(const QByteArray &bytes) {
  // The copy is consumed while the original stays for the comparison after a refusal. In 83 01 11
  // 70 the first octet announces three length octets, and 011170 is 70000.
  QByteArray taken = bytes;
  const Asn1Length read = Asn1Length::takeFromByteArray(taken);
  if (read.isNull()) {
    return taken == bytes ? kRefused : QStringLiteral("refused, octets taken");
  }
  return QStringLiteral("value %1, %2 length octets")
      .arg(read.value())
      .arg(read.lengthOctetCount());
}

// Empty input is a valid list of 0 elements, not a refusal. Octets left over after the last whole
// element, such as the final 00 in 30 03 02 01 05 00, refuse the entire input.
QString parse(const QByteArray &bytes) {
  Asn1ArgList list;
  if (!Asn1ArgList::fromByteArray(bytes, &list)) {
    return kRefused;
  }
  return QStringLiteral("%1 elements").arg(list.count());
}

// The flag whole decides whether the identifier and length octets come along: 30 03 02 01 05 gives
// 02 01 05 without them and all five octets with them.
QString element(const char *hex, bool whole) {
  Asn1ArgList list;
  QByteArray content;
  if (!Asn1ArgList::fromByteArray(octets(hex), &list) || !list.getElement(0, whole, &content)) {
    return kRefused;
  }
  return hexOf(content);
}

// Reads one level down: the content of the outer SEQUENCE becomes a list of its own, whose index
// starts again at 0.
QString sequenceOfInteger(const char *hex) {
  Asn1ArgList list;
  Asn1ArgList inner;
  qint32 value = 0;
  if (!Asn1ArgList::fromByteArray(octets(hex), &list) || !list.getSequence(0, &inner) ||
      !inner.getInteger(0, &value)) {
    return kRefused;
  }
  return QStringLiteral("%1 element, INTEGER %2").arg(inner.count()).arg(value);
}

// Gives the size and not the octets, which keeps the text short for the row with 70000 of them.
QString octetString(const QByteArray &bytes) {
  Asn1ArgList list;
  QByteArray value;
  if (!Asn1ArgList::fromByteArray(bytes, &list) || !list.getOctetString(0, &value)) {
    return kRefused;
  }
  return QStringLiteral("%1 octets").arg(value.size());
}

// The whole LDAPMessage on the wire: the outer SEQUENCE around toByteArray.
QString sent(const LDAPMessage &message) {
  // toByteArray gives only what goes inside the message's SEQUENCE, so the wrapper is added here.
  // For unbind 5 the inside is 02 01 05 42 00, five octets, hence 30 05 in front.
  Asn1ArgList wire;
  wire.addElement(Asn1Identifier::Sequence, message.toByteArray());
  return hexOf(wire.toByteArray());
}

// The message that the octets after the outer SEQUENCE's two give.
QString receivedMessage(const char *hex) {
  // Dropping two octets is right only while the outer length fits in one octet, that is, for a
  // content of at most 127 octets. A longer example would need more octets dropped.
  return ldap_test::describe(ldap_test::received(octets(hex).mid(2)).get());
}

// The fixed arguments appear in both search rows in this order: the base, 0A 01 02 for the scope,
// 0A 01 03 for the alias handling, 02 01 64 for 100, 02 01 1E for 30 and 01 01 00 for false.
// Changing one here changes the expected octets of both rows.
LdapSearchParams peopleSearch(const LdapSearchFilterPointer &filter, const QStringList &attributes) {
  return LdapSearchParams(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                          LdapSearchParams::DerefAlways, 100, 30, false, filter, attributes);
}

// The size must match the length written in the header by hand, or the row tests a truncated or
// overlong element instead.
QByteArray withContent(const char *header, qsizetype size) {
  return octets(header) + QByteArray(size, 'x');
}

// The call is held in run and not made while the table is built, so that its log lines fall inside
// the row's own LogCapture. A row that leaves criticalLines out expects no Critical line at all.
struct Row {
  const char *label;
  std::function<QString()> run;
  QString expected;
  QStringList criticalLines = {};
};

TEST(HexExamplesTest, WritersAndReadersGiveTheExamplesResults) {
  const Row rows[] = {
      // INTEGER contents and reading them back.
      {"integer 0", [] { return integer(0); }, "00 -> 0"},
      {"integer 127", [] { return integer(127); }, "7F -> 127"},
      {"integer 128", [] { return integer(128); }, "00 80 -> 128"},
      {"integer 255", [] { return integer(255); }, "00 FF -> 255"},
      {"integer 256", [] { return integer(256); }, "01 00 -> 256"},
      {"integer 32767", [] { return integer(32767); }, "7F FF -> 32767"},
      {"integer 32768", [] { return integer(32768); }, "00 80 00 -> 32768"},
      {"integer 16777216", [] { return integer(16777216); }, "01 00 00 00 -> 16777216"},
      {"integer max", [] { return integer(2147483647); }, "7F FF FF FF -> 2147483647"},
      {"integer -1", [] { return integer(-1); }, "FF -> -1"},
      {"integer -129", [] { return integer(-129); }, "FF 7F -> -129"},
      {"integer element 3", [] { return written([](auto &l) { l.addInteger(3); }); }, "02 01 03"},
      {"integer of 3 octets", [] { return readInteger("02 03 01 00 00"); }, "65536"},
      {"integer of 5 octets", [] { return readInteger("02 05 01 00 00 00 00"); }, kRefused},
      {"integer of no octets", [] { return readInteger("02 00"); }, kRefused},
      // Adders.
      {"empty octet string", [] { return written([](auto &l) { l.addOctetString(QByteArray()); }); },
       "04 00"},
      {"empty sequence", [] { return written([](auto &l) { l.addSequence(Asn1ArgList()); }); },
       "30 00"},
      {"empty [0] string",
       [] { return written([](auto &l) { l.addContextSpecificString(0, QString()); }); }, "80 00"},
      {"UTF-8 length",
       [] { return written([](auto &l) { l.addOctetString(QStringLiteral("\u00e9a")); }); },
       "04 03 C3 A9 61"},
      {"length of 200", [] { return lengthOctets(200); }, "81 C8"},
      {"length of 300", [] { return lengthOctets(300); }, "82 01 2C"},
      {"length of 70000", [] { return lengthOctets(70000); }, "84 00 01 11 70"},
      {"boolean true", [] { return written([](auto &l) { l.addBoolean(true); }); }, "01 01 FF"},
      {"null", [] { return written([](auto &l) { l.addNull(); }); }, "05 00"},
      // Identifiers; context-specific [0] (controls, a bind's password) is read.
      {"identifier 80", [] { return identifier("80"); }, "class 2 constructed 0 tag 0, 1 octets"},
      {"identifier 00", [] { return identifier("00"); }, kRefused},
      {"identifier 1F 1F", [] { return identifier("1F 1F"); },
       "class 0 constructed 0 tag 31, 2 octets"},
      {"identifier 1F 80", [] { return identifier("1F 80"); }, kRefused},
      {"identifier 1F", [] { return identifier("1F"); }, kRefused},
      // Lengths; three octets are read as encoders that write the fewest octets send them.
      {"length 80", [] { return length(octets("80")); }, kRefused,
       {"Unsupported Length octets number:  0"}},
      {"length 83", [] { return length(octets("83 01 11 70")); }, "value 70000, 3 length octets"},
      {"length 84 short", [] { return length(octets("84 00 01 11")); }, kRefused},
      {"length 81 05", [] { return length(octets("81 05")); }, "value 5, 1 length octets"},
      {"string with 83 length", [] { return octetString(withContent("04 83 01 11 70", 70000)); },
       "70000 octets"},
      // Lists.
      {"list of one", [] { return parse(octets("30 03 02 01 05")); }, "1 elements"},
      {"list one short", [] { return parse(octets("30 03 02 01")); }, kRefused},
      {"list with stray octet", [] { return parse(octets("30 03 02 01 05 00")); }, kRefused},
      {"empty list", [] { return parse(QByteArray()); }, "0 elements"},
      {"element content", [] { return element("30 03 02 01 05", false); }, "02 01 05"},
      {"element whole", [] { return element("30 03 02 01 05", true); }, "30 03 02 01 05"},
      {"sequence read", [] { return sequenceOfInteger("30 03 02 01 05"); },
       "1 element, INTEGER 5"},
      {"constructed octet string", [] { return octetString(octets("24 03 04 01 61")); }, kRefused},
      {"integer as octet string", [] { return octetString(octets("02 01 05")); }, kRefused},
      // Requests.
      {"unbind 5", [] { return sent(LDAPMessageUnbindRequest(5)); }, "30 05 02 01 05 42 00"},
      {"delete 3", [] { return sent(LDAPMessageDeleteRequest(3, QStringLiteral("cn=a"))); },
       "30 09 02 01 03 4A 04 63 6E 3D 61"},
      {"search 2",
       [] {
         // The lengths nest: 32 is 50 octets, made of 3 for the message id, 2 for the header 63 2D
         // and 45 of content. The presence filter is the single primitive element 87 holding the
         // attribute's name, and the requested attributes close the request as a SEQUENCE of
         // strings.
         return sent(LDAPMessageSearchRequest(
             2, peopleSearch(LdapSearchFilterPointer(
                                 new LdapSearchPresentFilter(QStringLiteral("objectClass"))),
                             {QStringLiteral("cn")})));
       },
       "30 32 02 01 02 63 2D 04 09 6F 75 3D 70 65 6F 70 6C 65 0A 01 02 0A 01 03 02 01 64 02 01 "
       "1E 01 01 00 87 0B 6F 62 6A 65 63 74 43 6C 61 73 73 30 04 04 02 63 6E"},
      {"search 7",
       [] {
         // The equality filter is constructed, A3, around two strings: the attribute and the
         // value. With no attributes requested the list is still written, as 30 00.
         return sent(LDAPMessageSearchRequest(
             7, peopleSearch(LdapSearchFilterPointer(new LdapSearchEqualityMatchFilter(
                                 QStringLiteral("uid"), QByteArray("u1"))),
                             {})));
       },
       "30 2C 02 01 07 63 27 04 09 6F 75 3D 70 65 6F 70 6C 65 0A 01 02 0A 01 03 02 01 64 02 01 "
       "1E 01 01 00 A3 09 04 03 75 69 64 04 02 75 31 30 00"},
      {"modify 4",
       [] {
         // Four levels lie inside the DN's neighbour: 30 10 is the list of changes, 30 0E one
         // change, 0A 01 02 its Replace, and 30 09 the attribute with its SET of values, 31 03.
         return sent(LDAPMessageModifyRequest(
             4, QStringLiteral("cn=a"),
             {LdapModifyOption(LdapModifyOption::Replace,
                               LdapAttribute(QStringLiteral("sn"), {QByteArray("b")}))}));
       },
       "30 1D 02 01 04 66 18 04 04 63 6E 3D 61 30 10 30 0E 0A 01 02 30 09 04 02 73 6E 31 03 04 "
       "01 62"},
      {"compare 9",
       [] {
         // The attribute and the value share a SEQUENCE of their own, 30 07, behind the DN: 6
         // octets for the DN and 9 for the pair make the 0F of the header.
         return sent(LDAPMessageCompareRequest(9, QStringLiteral("cn=a"), QStringLiteral("sn"),
                                               QByteArray("b")));
       },
       "30 14 02 01 09 6E 0F 04 04 63 6E 3D 61 30 07 04 02 73 6E 04 01 62"},
      // Responses.
      {"bind response", [] { return receivedMessage("30 0C 02 01 01 61 07 0A 01 00 04 00 04 00"); },
       "op 1 id 1, m_code=Success (0), m_dn=, m_diagnosticMessage="},
      {"search result entry",
       [] {
         // The SET 31 06 holds two values of three octets each, 04 01 62 and 04 01 63, which the
         // description joins as b|c. The 30 1B in front is what receivedMessage drops.
         return receivedMessage(
             "30 1B 02 01 02 64 16 04 04 63 6E 3D 61 30 0E 30 0C 04 02 73 6E 31 06 04 01 62 04 "
             "01 63");
       },
       "op 4 id 2, cn=a, sn=b|c"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.label);
    // One capture for each row, so a line logged by one row is not counted against the next.
    LogCapture capture;
    // The row has to run before its log lines are compared. EXPECT and not ASSERT, so a failing
    // row does not hide the results of those after it.
    EXPECT_EQ(row.run(), row.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.criticalLines);
  }
}

}  // namespace
