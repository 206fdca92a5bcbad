/*
 * Drives HostPort through its text parser, its constructor and its two text forms. Parsing splits
 * the text into a host and a port, and the result has two separate states: null when the text
 * could not be split, and valid when the parts are usable. A value can therefore be neither null
 * nor valid.
 */
#include <gtest/gtest.h>

#include "HostPort.h"
#include "LogCapture.h"

namespace {

TEST(HostPortTest, ParsesAtTheLastColon) {
  const struct {
    const char *text;
    const char *host;
    quint16 port;
    bool valid;
  } rows[] = {
      {"0.0.0.0:443", "0.0.0.0", 443, true},
      {"[::1]:8080", "[::1]", 8080, true},
      {"[fe80::1%eth0]:1", "[fe80::1%eth0]", 1, true},
      {" myhost : 80 ", "myhost", 80, true},
      {"myhost:65535", "myhost", 65535, true},
      {"myhost:0", "myhost", 0, false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    const HostPort hostPort = HostPort::fromString(QString::fromLatin1(row.text));
    // Port 0 parses but is not usable: "myhost:0" gives a non-null value that is not valid.
    EXPECT_FALSE(hostPort.isNull());
    EXPECT_EQ(hostPort.host(), row.host);
    EXPECT_EQ(hostPort.port(), row.port);
    EXPECT_EQ(hostPort.isValid(), row.valid);
  }
}

TEST(HostPortTest, RefusesSilently) {
  for (const char *text : {"myhost", ":443", " :443", "myhost:", "myhost:70000", "myhost:65536",
                           "myhost:-1", "myhost:8o", "", "[::1]"}) {
    SCOPED_TRACE(text);
    test_support::LogCapture capture;
    const HostPort hostPort = HostPort::fromString(QString::fromLatin1(text));
    EXPECT_TRUE(hostPort.isNull());
    EXPECT_FALSE(hostPort.isValid());
    // A refused text is reported by the null result alone, so a caller that wants a log line has
    // to write it.
    EXPECT_TRUE(capture.isEmpty());
  }
}

TEST(HostPortTest, TextForms) {
  EXPECT_EQ(HostPort().toString(), "HostPort[Null]");
  const HostPort hostPort("myhost", 80);
  EXPECT_EQ(hostPort.toString(), "HostPort[m_host=myhost, m_port=80]");
  EXPECT_EQ(hostPort.toHostPortString(), "myhost:80");
  // The brackets stay part of the host, which lets an IPv6 text survive the round trip unchanged.
  EXPECT_EQ(HostPort::fromString("[::1]:8080").toHostPortString(), "[::1]:8080");
  EXPECT_FALSE(HostPort("  ", 80).isValid());
  EXPECT_FALSE(HostPort("  ", 80).isNull());
}

}  // namespace
