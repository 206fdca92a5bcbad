#include "core/MessageArgsReader.h"

#include <QDebug>

#include "LoggerAt.h"

namespace client_server_protocol {

MessageArgsReader::MessageArgsReader(const ArgList &args) : m_args(args), m_reader(args) {}

bool MessageArgsReader::hasOptional(OptionalItemTest test, int groupSize) const {
  if (hasError()) {
    return false;
  }
  const qsizetype last = m_position + groupSize - 1;
  switch (test) {
    case OptionalItemTest::AtLeast:
      return m_args.count() > last;
    case OptionalItemTest::Exactly:
      return m_args.count() == last + 1;
  }
  return false;
}

QString argsTextForLog(NetworkMessageType type, const ArgList &args) {
  return type.hasSecret() ? args.toMaskedString() : args.toString();
}

void logWrongArgs(NetworkMessageType type, const ArgList &args, std::source_location where) {
  loggerAt(where).critical() << "Wrong args:" << argsTextForLog(type, args);
}

void logReaderError(const MessageArgsReader &reader, std::source_location where) {
  loggerAt(where).critical() << reader.errorText();
}

}  // namespace client_server_protocol
