#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <optional>

#include "impl/SmtpLine.h"

namespace email_kit_impl {

// Cuts the server's byte stream into reply lines. Lines that carry no reply (too short, no code
// from 200 to 599, an unknown separator) are dropped.
class SmtpLineReader : public QObject {
  Q_OBJECT

 public:
  // Reads from the device, which must outlive the reader (it is usually its parent).
  SmtpLineReader(QIODevice *device, QObject *parent);

  // One line as read from the device, its line feed included; nothing for a line that carries
  // no reply.
  static std::optional<SmtpLine> parse(const QByteArray &line);

 signals:
  void ready(const email_kit_impl::SmtpLine &line);

 private slots:
  void onDeviceReadyRead();

 private:
  QIODevice *m_device;
};

}  // namespace email_kit_impl
