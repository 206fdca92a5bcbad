/*
 * Checks LDAP message octets in both directions, without the outer 0x30 envelope. On the reading
 * side, response contents are turned into a message and compared as text together with the
 * critical log lines. The same kinds of response are then cut short at each depth and must be
 * refused. On the writing side, one table of requests feeds two tests: the first compares the
 * octets with hex written by hand, the second wraps them in a SEQUENCE and has the openssl tool
 * parse them. The tables hold the edge cases, so a new message kind needs a row there.
 */
#include <gmock/gmock.h>

#include <QDebug>
#include <QProcess>
#include <functional>
#include <memory>

#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"
#include "LdapTestBytes.h"
#include "LogCapture.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPMessageResponses.h"

using namespace ldap_impl;
using ldap_test::describe;
using ldap_test::entryElements;
using ldap_test::hexOf;
using ldap_test::messageContent;
using ldap_test::octets;
using ldap_test::received;
using ldap_test::resultElements;
using test_support::LogCapture;

namespace {

// A filter kind the writer does not know (an "and" filter).
class AndFilter : public LdapSearchFilter {
 public:
  // With this filter the search request is still written, but the place between the BOOLEAN and
  // the attribute list stays empty: the expected operation is 28 octets (0x1C), against 32 (0x20)
  // for the case with a four-octet present filter.
  AndFilter() : LdapSearchFilter(0) {}
};

// Builds the expected log line through QDebug itself, so that the quoting and escaping of the
// octets match whatever Qt does with a QByteArray. QDebug puts a space after each item, hence the
// trim at the end; the two spaces in the middle, one from the literal and one from QDebug, stay.
QString unhandledLine(const QByteArray &protocolOp) {
  QString text;
  QDebug(&text) << "Unhandled LDAPMessage: " << protocolOp;
  return text.trimmed();
}

// Goes in as the last argument of messageContent, so the controls follow the operation. The
// nesting is one control SEQUENCE in a list SEQUENCE, inside context tag 0. The responses that
// carry it expect the same text as they would without it: controls must neither disturb the result
// nor cause a refusal.
Asn1ArgList pagedResultsControl() {
  Asn1ArgList control;
  control.addOctetString(QByteArray("1.2.840.113556.1.4.319"));
  control.addBoolean(false);
  control.addOctetString(octets("30 05 02 01 00 04 00"));
  Asn1ArgList controls;
  controls.addSequence(control);
  Asn1ArgList after;
  after.addContextSpecific(0, controls);
  return after;
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. It
// lets a case append raw octets to well-formed elements and pass the whole on as one list.
Asn1ArgList parsed(const QByteArray &elements) {
  Asn1ArgList list;
  EXPECT_TRUE(Asn1ArgList::fromByteArray(elements, &list));
  return list;
}

// Covers one value, several values and none. The order counts, since the expected text lists the
// attributes as they stand here, and the one without values must still show up, as "jpegPhoto=".
const QList<LdapAttribute> kAttributes = {
    LdapAttribute(QStringLiteral("mail"), {QByteArray("zoe@example.org")}),
    LdapAttribute(QStringLiteral("objectClass"), {QByteArray("top"), QByteArray("person")}),
    LdapAttribute(QStringLiteral("jpegPhoto"), {}),
};

// The expected text keeps two kinds of refusal apart: "no message", and "op -1 id -1" for a known
// operation whose elements are wrong.
struct ResponseCase {
  const char *label;
  QByteArray content;
  QString expected;
  // Compared as a whole list, so a case that leaves it out asserts that nothing was logged at
  // critical level.
  QStringList criticalLines = {};
};

TEST(LDAPMessageTest, ResponsesReadFromHandWrittenBytes) {
  // The attribute's values sit in a SEQUENCE where a SET belongs; the name before them is
  // well-formed, so the container type is the one thing wrong.
  Asn1ArgList notASet;
  notASet.addOctetString(QStringLiteral("sn"));
  notASet.addSequence(Asn1ArgList());
  Asn1ArgList badAttributes;
  badAttributes.addSequence(notASet);
  Asn1ArgList badEntry;
  badEntry.addOctetString(QStringLiteral("cn=a"));
  badEntry.addSequence(badAttributes);
  // The result code is an INTEGER instead of an ENUMERATED. Two empty strings follow as in a
  // normal result, so the refusal can come from nothing but the type of the first element.
  Asn1ArgList integerCode;
  integerCode.addInteger(0);
  integerCode.addOctetString(QByteArray());
  integerCode.addOctetString(QByteArray());
  // Serves both as input and as the expected log text, which shows that the logged octets are the
  // operation with its header but without the message id.
  const QByteArray reference = octets("73 07 04 05 6C 64 61 70 3A");

  // The first two arguments of messageContent are the message id and the operation number, so (3,
  // 4, ...) reads back as "op 4 id 3". An unknown result code such as 55 keeps its number next to
  // "Other" and is logged. The octets 0x61, 0x21 and 0xA1 share tag number 1 and differ in class:
  // a reader that looked at the number alone would take the last two for bind responses. The
  // trailing 0x30 case shows that a complete operation does not save a message with a broken
  // element after it.
  const ResponseCase cases[] = {
      {"entry with attributes and values",
       messageContent(3, 4, entryElements(QStringLiteral("cn=Zo\u00eb,ou=people"), kAttributes)),
       "op 4 id 3, cn=Zo\u00eb,ou=people, mail=zoe@example.org, objectClass=top|person, "
       "jpegPhoto="},
      {"done with an error",
       messageContent(4, 5, resultElements(32, "ou=people", "no such base")),
       "op 5 id 4, m_code=NoSuchObject (32), m_dn=ou=people, m_diagnosticMessage=no such base"},
      {"bind response with controls",
       messageContent(1, 1, resultElements(0), pagedResultsControl()),
       "op 1 id 1, m_code=Success (0), m_dn=, m_diagnosticMessage="},
      {"done with controls", messageContent(9, 5, resultElements(0), pagedResultsControl()),
       "op 5 id 9, m_code=Success (0), m_dn=, m_diagnosticMessage="},
      {"unknown result code", messageContent(5, 7, resultElements(55, QString(), "busy")),
       "op 7 id 5, m_code=Other (55), m_dn=, m_diagnosticMessage=busy",
       {"Unexpected value: 55"}},
      {"add response", messageContent(6, 9, resultElements(68, "cn=a", "exists")),
       "op 9 id 6, m_code=EntryAlreadyExists (68), m_dn=cn=a, m_diagnosticMessage=exists"},
      {"delete response", messageContent(7, 11, resultElements(0)),
       "op 11 id 7, m_code=Success (0), m_dn=, m_diagnosticMessage="},
      {"modify DN response", messageContent(8, 13, resultElements(0)),
       "op 13 id 8, m_code=Success (0), m_dn=, m_diagnosticMessage="},
      {"compare response", messageContent(2, 15, resultElements(6)),
       "op 15 id 2, m_code=CompareTrue (6), m_dn=, m_diagnosticMessage="},
      {"referral after the result",
       messageContent(2, 5, parsed(resultElements(10).toByteArray() + octets("A3 07 04 05 6C 64 61 70 3A"))),
       "op 5 id 2, m_code=Referral (10), m_dn=, m_diagnosticMessage="},
      {"result code as INTEGER", messageContent(2, 7, integerCode), "op -1 id -1",
       {"Wrong args."}},
      {"attribute values not a SET", messageContent(2, 4, badEntry), "op -1 id -1"},
      {"search result reference", octets("02 01 02") + reference, "no message",
       {unhandledLine(reference)}},
      {"extended response", octets("02 01 02 78 03 0A 01 00"), "no message",
       {unhandledLine(octets("78 03 0A 01 00"))}},
      {"intermediate response", octets("02 01 02 79 00"), "no message",
       {unhandledLine(octets("79 00"))}},
      {"universal tag 1", octets("02 01 02 21 03 0A 01 00"), "no message",
       {unhandledLine(octets("21 03 0A 01 00"))}},
      {"context-specific tag 1", octets("02 01 02 A1 03 0A 01 00"), "no message",
       {unhandledLine(octets("A1 03 0A 01 00"))}},
      {"only the message id", octets("02 01 02"), "no message"},
      {"trailing partial element", octets("02 01 01 61 07 0A 01 00 04 00 04 00 30"),
       "no message"},
      {"message id not an INTEGER", octets("04 01 01 61 07 0A 01 00 04 00 04 00"), "no message"},
  };
  for (const ResponseCase &c : cases) {
    SCOPED_TRACE(c.label);
    // Has to exist before the message is read, because the lines compared below are logged during
    // reading.
    LogCapture capture;
    EXPECT_EQ(describe(received(c.content).get()), c.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }
}

// Every way of cutting one element short by one octet, at any depth, as the last thing inside
// the element around it, with every enclosing length fixed up.
QList<QByteArray> truncations(const QByteArray &elements) {
  // Takes the elements in order and recurses into the constructed ones. For 61 07 0A 01 00 04 00
  // 04 00 it gives the whole less its last octet, then the contents 0A 01, 0A 01 00 04 and 0A 01
  // 00 04 00 04, each under a new 61 header with length 2, 4 or 6. Siblings after the cut are left
  // out, so the damaged element comes last.
  QList<QByteArray> result;
  Asn1ArgList list;
  // Contents that do not parse give no cuts. At the top level the caller's minimum of five would
  // then fail, so a bad sample cannot pass unnoticed.
  if (!Asn1ArgList::fromByteArray(elements, &list)) {
    return result;
  }
  QByteArray before;
  for (qsizetype i = 0; i < list.count(); ++i) {
    QByteArray whole;
    QByteArray content;
    list.getElement(i, true, &whole);
    list.getElement(i, false, &content);
    // The header keeps its old length, so the element announces one octet more than is there.
    result.append(before + whole.chopped(1));
    if (list.identifier(i).constructed() == 1) {
      for (const QByteArray &inner : truncations(content)) {
        Asn1ArgList rebuilt;
        // addElement writes a fresh length for the shortened content. The outer element is
        // therefore consistent, and the reader has to find the fault at the inner level.
        rebuilt.addElement(list.identifier(i), inner);
        result.append(before + rebuilt.toByteArray());
      }
    }
    // Must come after both appends, since a cut of element i is preceded by the intact elements
    // before it and not by itself.
    before += whole;
  }
  return result;
}

TEST(LDAPMessageTest, TruncatedElementsOfEveryKindAreRefused) {
  const QByteArray samples[] = {
      messageContent(1, 1, resultElements(49, "cn=a", "bad password")),
      messageContent(2, 4, entryElements(QStringLiteral("cn=a"), kAttributes)),
      messageContent(2, 5, resultElements(4, "", "size limit")),
      messageContent(3, 7, resultElements(0)),
      messageContent(4, 9, resultElements(68)),
      messageContent(5, 11, resultElements(32)),
      messageContent(6, 13, resultElements(0)),
      messageContent(7, 15, resultElements(5)),
  };
  LogCapture capture;
  for (const QByteArray &sample : samples) {
    // The intact sample has to be readable first; otherwise the refusals below would prove nothing
    // about the cuts.
    ASSERT_FALSE(received(sample)->isNull()) << hexOf(sample).toStdString();
    const QList<QByteArray> cut = truncations(sample);
    // The smallest sample reaches exactly five: the message id, the operation, and the three
    // elements of a plain result.
    EXPECT_GE(cut.size(), 5);
    for (const QByteArray &bytes : cut) {
      const auto message = received(bytes);
      // Both forms of refusal count here, because where the fault is noticed depends on how deep
      // the cut lies.
      EXPECT_TRUE(message == nullptr || message->isNull()) << hexOf(bytes).toStdString();
    }
    // Plain prefixes, from the empty array to one octet short. No length is fixed up, so the fault
    // shows at the outermost level and the stricter nullptr is required. The prefix that ends
    // right after the message id has no fault in its lengths, but lacks an operation.
    for (qsizetype size = 0; size < sample.size(); ++size) {
      EXPECT_EQ(received(sample.left(size)), nullptr) << size;
    }
  }
}

// Keeps the fixed part of the search cases the same: the base, scope and alias octets at the
// front, and the empty attribute list that gives the closing 30 00. What differs between the cases
// is the id, the two limits and the filter.
LdapSearchParams peopleSearch(qint32 sizeLimit, qint32 timeLimit,
                              const LdapSearchFilterPointer &filter) {
  return LdapSearchParams(QStringLiteral("ou=people"), LdapSearchParams::WholeSubtree,
                          LdapSearchParams::DerefAlways, sizeLimit, timeLimit, false, filter, {});
}

struct RequestCase {
  const char *label;
  // Shared ownership lets the rows be copied out of the initializer list into the QList, which a
  // unique_ptr would not allow.
  std::shared_ptr<LDAPMessage> request;
  const char *expected;
};

// The hex starts at the message id. A null filter leaves the whole search operation empty, and
// negative limits are written as 0. A null new superior is left out, while "ou=x" adds six octets,
// so the length grows from 0x0F to 0x15. Id 300 needs two octets, 01 2C. A change to a writer must
// be matched here by hand, as the strings are not computed.
QList<RequestCase> requestCases() {
  const QString a = QStringLiteral("cn=a");
  return {
      {"search without a filter",
       std::make_shared<LDAPMessageSearchRequest>(1, peopleSearch(100, 30, nullptr)),
       "02 01 01 63 00"},
      {"search with an unknown filter kind",
       std::make_shared<LDAPMessageSearchRequest>(
           2, peopleSearch(100, 30, LdapSearchFilterPointer(new AndFilter))),
       "02 01 02 63 1C 04 09 6F 75 3D 70 65 6F 70 6C 65 0A 01 02 0A 01 03 02 01 64 02 01 1E 01 "
       "01 00 30 00"},
      {"search with negative limits",
       std::make_shared<LDAPMessageSearchRequest>(
           2, peopleSearch(-5, -1,
                           LdapSearchFilterPointer(new LdapSearchPresentFilter(
                               QStringLiteral("cn"))))),
       "02 01 02 63 20 04 09 6F 75 3D 70 65 6F 70 6C 65 0A 01 02 0A 01 03 02 01 00 02 01 00 01 "
       "01 00 87 02 63 6E 30 00"},
      {"modify DN without new superior",
       std::make_shared<LDAPMessageModifyDNRequest>(8, a, QStringLiteral("cn=b"), true, QString()),
       "02 01 08 6C 0F 04 04 63 6E 3D 61 04 04 63 6E 3D 62 01 01 FF"},
      {"modify DN with new superior",
       std::make_shared<LDAPMessageModifyDNRequest>(8, a, QStringLiteral("cn=b"), true,
                                                    QStringLiteral("ou=x")),
       "02 01 08 6C 15 04 04 63 6E 3D 61 04 04 63 6E 3D 62 01 01 FF 80 04 6F 75 3D 78"},
      {"delete with an empty DN", std::make_shared<LDAPMessageDeleteRequest>(3, QString()),
       "02 01 03 4A 00"},
      {"bind with an empty password",
       std::make_shared<LDAPMessageBindRequest>(1, QString(), QString()),
       "02 01 01 60 07 02 01 03 04 00 80 00"},
      {"bind with non-ASCII name and password",
       std::make_shared<LDAPMessageBindRequest>(1, QStringLiteral("\u00e9"),
                                                QStringLiteral("\u00fc")),
       "02 01 01 60 0B 02 01 03 04 02 C3 A9 80 02 C3 BC"},
      {"add", std::make_shared<LDAPMessageAddRequest>(
                  6, a, QList<LdapAttribute>{LdapAttribute(QStringLiteral("objectClass"),
                                                           {QByteArray("top")})}),
       "02 01 06 68 1E 04 04 63 6E 3D 61 30 16 30 14 04 0B 6F 62 6A 65 63 74 43 6C 61 73 73 31 "
       "05 04 03 74 6F 70"},
      {"modify with two changes",
       std::make_shared<LDAPMessageModifyRequest>(
           4, a,
           QList<LdapModifyOption>{
               LdapModifyOption(LdapModifyOption::Add,
                                LdapAttribute(QStringLiteral("sn"), {QByteArray("b")})),
               LdapModifyOption(LdapModifyOption::Delete,
                                LdapAttribute(QStringLiteral("sn"), {QByteArray("c")}))}),
       "02 01 04 66 28 04 04 63 6E 3D 61 30 20 30 0E 0A 01 00 30 09 04 02 73 6E 31 03 04 01 62 "
       "30 0E 0A 01 01 30 09 04 02 73 6E 31 03 04 01 63"},
      {"compare with binary value",
       std::make_shared<LDAPMessageCompareRequest>(9, a, QStringLiteral("jpegPhoto"),
                                                   QByteArray("\x00\xFF", 2)),
       "02 01 09 6E 17 04 04 63 6E 3D 61 30 0F 04 09 6A 70 65 67 50 68 6F 74 6F 04 02 00 FF"},
      {"unbind", std::make_shared<LDAPMessageUnbindRequest>(12), "02 01 0C 42 00"},
      {"equality search",
       std::make_shared<LDAPMessageSearchRequest>(
           300, peopleSearch(0, 8, LdapSearchFilterPointer(new LdapSearchEqualityMatchFilter(
                                       QStringLiteral("uid"), QByteArray("z\xC3\xB6"))))),
       "02 02 01 2C 63 28 04 09 6F 75 3D 70 65 6F 70 6C 65 0A 01 02 0A 01 03 02 01 00 02 01 08 "
       "01 01 00 A3 0A 04 03 75 69 64 04 03 7A C3 B6 30 00"},
  };
}

TEST(LDAPMessageTest, RequestsWriteTheirElements) {
  for (const RequestCase &c : requestCases()) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(hexOf(c.request->toByteArray()), QString::fromLatin1(c.expected));
  }
}

// An independent DER reader accepts every request as one whole LDAPMessage.
TEST(LDAPMessageTest, OpensslParsesEveryRequest) {
  for (const RequestCase &c : requestCases()) {
    SCOPED_TRACE(c.label);
    Asn1ArgList wire;
    // The requests write no outer header, so the SEQUENCE is added here to give openssl a single
    // top-level element.
    wire.addElement(Asn1Identifier::Sequence, c.request->toByteArray());
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("asn1parse"), QStringLiteral("-inform"), QStringLiteral("DER")});
    ASSERT_TRUE(openssl.waitForStarted());
    openssl.write(wire.toByteArray());
    // openssl reads its standard input to the end; without closing the channel it would go on
    // waiting and waitForFinished would run into its time limit.
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished());
    const QByteArray output = openssl.readAllStandardOutput() + openssl.readAllStandardError();
    EXPECT_EQ(openssl.exitCode(), 0) << output.constData();
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_FALSE(output.contains("rror")) << output.constData();
    // The first line must describe an element at offset 0 and depth 0, which is the SEQUENCE added
    // above.
    EXPECT_TRUE(output.startsWith("    0:d=0  hl=")) << output.constData();
  }
}

}  // namespace
