/*
 * Holds the start-up, failure and input-cutting code that the targets share. FuzzInput moves one
 * position forward through its bytes, and FuzzInputWriter appends in the matching layout.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message) {
  // Qt aborts after a fatal message; say why first.
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // An unset or non-numeric variable reads as 0, which silences the log.
  if (qEnvironmentVariableIntValue("MORVEK_FUZZ_LOG") == 0) {
    qInstallMessageHandler(dropMessage);
  }
  return 0;
}

QByteArray fuzzBytes(const uint8_t *data, size_t size) {
  return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

void fuzzFail(const char *condition, const char *file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz invariant broken: %s\n", file, line, condition);
  std::abort();
}

void ensureFuzzApplication() {
  if (QCoreApplication::instance() == nullptr) {
    // Static because QCoreApplication keeps referring to argc and argv after the constructor
    // returns.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Lives until exit, as the storage objects built on it do.
    new QCoreApplication(argc, argv);
  }
}

FuzzInput::FuzzInput(const uint8_t *data, size_t size) : m_bytes(fuzzBytes(data, size)) {}

FuzzInput::FuzzInput(const QByteArray &bytes) : m_bytes(bytes) {}

quint8 FuzzInput::takeByte() {
  return m_position < m_bytes.size() ? quint8(m_bytes.at(m_position++)) : 0;
}

qint16 FuzzInput::takeInt16() {
  // Low byte first, in its own statement to fix the order: 34 12 in hex gives 0x1234.
  const quint16 low = takeByte();
  return qint16(low | quint16(takeByte()) << 8);
}

QByteArray FuzzInput::takeBytes(qsizetype count) {
  const QByteArray taken = m_bytes.mid(m_position, count);
  // Moves by what was really taken, so a short read stops at the end.
  m_position += taken.size();
  return taken;
}

QByteArray FuzzInput::rest() {
  const qsizetype from = m_position;
  m_position = m_bytes.size();
  // Points into m_bytes, so the data behind it must outlive the result.
  return QByteArray::fromRawData(m_bytes.constData() + from, m_bytes.size() - from);
}

FuzzInputWriter &FuzzInputWriter::byte(quint8 value) {
  m_bytes.append(char(value));
  return *this;
}

FuzzInputWriter &FuzzInputWriter::int16(qint16 value) {
  return byte(quint8(value & 0xff)).byte(quint8(quint16(value) >> 8));
}

FuzzInputWriter &FuzzInputWriter::bytes(const QByteArray &value) {
  m_bytes.append(value);
  return *this;
}
