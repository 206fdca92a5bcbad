/*
 * Decides from the item count whether optional trailing items are there, and writes the throttled
 * log lines for bodies that failed to read. Argument text is masked for types that hold a secret.
 */
#include "core/MessageArgsReader.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "LoggerAt.h"

namespace client_server_protocol {

MessageArgsReader::MessageArgsReader(const ArgList &args) : m_args(args), m_reader(args) {}

bool MessageArgsReader::hasOptional(OptionalItemTest test, int groupSize) const {
  if (hasError()) {
    return false;
  }
  // Index of the group's last item. At position 2 with groupSize 3 it is 4, so AtLeast needs five
  // items or more and Exactly needs five.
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

// Each limit is shared by all message classes: a peer sends any of them with broken args.

void logWrongArgs(NetworkMessageType type, const ArgList &args, std::source_location where) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << "Wrong args:" << argsTextForLog(type, args) << admission;
  }
}

void logReaderError(const MessageArgsReader &reader, std::source_location where) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << reader.errorText() << admission;
  }
}

}  // namespace client_server_protocol
