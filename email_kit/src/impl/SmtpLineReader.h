#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <optional>

#include "impl/SmtpLine.h"

namespace email_kit_impl {

// Cuts the server's byte stream into reply lines. Lines that carry no reply (too short, no code
// from 200 to 599, an unknown separator) are dropped. A line longer than kMaxLineLength ends the
// reading for good, so that a server cannot grow the buffer without bound.
class SmtpLineReader : public QObject {
  Q_OBJECT

 public:
  // With its CR LF; RFC 5321 allows 512, some servers send longer EHLO lines.
  static constexpr qsizetype kMaxLineLength = 4096;

  // Reads from the device, which must outlive the reader (it is usually its parent).
  SmtpLineReader(QIODevice *device, QObject *parent);

  // One line as read from the device, its line feed included; nothing for a line that carries
  // no reply.
  static std::optional<SmtpLine> parse(const QByteArray &line);

 signals:
  void ready(const email_kit_impl::SmtpLine &line);
  // Once; nothing is read afterwards.
  void lineTooLong();

 private slots:
  void onDeviceReadyRead();

 private:
  void stop();

  QIODevice *m_device;
  bool m_isStopped = false;
};

}  // namespace email_kit_impl
