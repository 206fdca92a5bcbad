#include "impl/SmtpLineReader.h"

#include <QChar>

namespace email_kit_impl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// As a Latin-1 character, which is what the keyword becomes: no-break space and NEL count too.
bool isWhiteSpace(char c) { return QChar::fromLatin1(c).isSpace(); }

}  // namespace

SmtpLineReader::SmtpLineReader(QIODevice *device, QObject *parent)
    : QObject(parent), m_device(device) {
  connect(device, &QIODevice::readyRead, this, &SmtpLineReader::onDeviceReadyRead);
}

std::optional<SmtpLine> SmtpLineReader::parse(const QByteArray &rawLine) {
  // The line ends with CR LF; both go.
  const QByteArray line = rawLine.chopped(qMin<qsizetype>(2, rawLine.size()));
  if (line.size() <= 2 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2])) {
    return std::nullopt;
  }
  SmtpLine result;
  result.m_code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  if (result.m_code < 200 || result.m_code > 599) {
    return std::nullopt;
  }
  if (line.size() == 3) {
    result.m_isLast = true;
    return result;
  }
  const char separator = line[3];
  qsizetype keywordEnd = 4;
  while (keywordEnd < line.size() && !isWhiteSpace(line[keywordEnd])) {
    ++keywordEnd;
  }
  result.m_keyword = QString::fromLatin1(line.mid(4, keywordEnd - 4));
  result.m_text = QString::fromLatin1(line.mid(keywordEnd + 1));
  if (separator == ' ') {
    result.m_isLast = true;
  } else if (separator != '-' || result.m_keyword.isEmpty()) {
    return std::nullopt;
  }
  return result;
}

void SmtpLineReader::onDeviceReadyRead() {
  // A line's receiver may drain the device (at STARTTLS), which ends the loop.
  while (!m_isStopped) {
    if (!m_device->canReadLine()) {
      if (m_device->bytesAvailable() > kMaxLineLength) {
        stop();
      }
      return;
    }
    const QByteArray rawLine = m_device->readLine(kMaxLineLength + 1);
    if (rawLine.size() > kMaxLineLength || !rawLine.endsWith('\n')) {
      stop();
      return;
    }
    if (const std::optional<SmtpLine> line = parse(rawLine)) {
      emit ready(*line);
    }
  }
}

void SmtpLineReader::stop() {
  m_isStopped = true;
  emit lineTooLong();
}

}  // namespace email_kit_impl
