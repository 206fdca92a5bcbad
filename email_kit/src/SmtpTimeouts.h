#pragma once

// How long the client waits for the SMTP server, as RFC 5321 section 4.5.3.2 advises. A wait
// that runs out closes the connection, which is then tried again as after a dropped one; only a
// mail whose final "." may have reached the server fails instead of going out twice.
struct SmtpTimeouts {
  // The greeting, every reply of the session set-up, MAIL FROM and RCPT TO.
  int m_replyMillis = 5 * 60 * 1000;
  // The go-ahead after DATA.
  int m_dataMillis = 2 * 60 * 1000;
  // Each block of the content handed to the connection.
  int m_dataBlockMillis = 3 * 60 * 1000;
  // The reply after the final ".".
  int m_finalReplyMillis = 10 * 60 * 1000;
};
