#pragma once

#include <QDebug>
#include <QString>
#include <source_location>

#include "LogFloodLimit.h"
#include "LoggerAt.h"

// The entity forms reach the server inside client requests, which any peer can send broken:
// one Critical line per spell for each kind, shared by all forms, under the caller's location.

// The reader's error text as it stands.
inline void logFormReaderError(const QString &errorText,
                               std::source_location where = std::source_location::current()) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical().noquote() << errorText << admission;
  }
}

inline void logArgMapFailed(std::source_location where = std::source_location::current()) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << "ArgMap::fromByteArray failed" << admission;
  }
}
