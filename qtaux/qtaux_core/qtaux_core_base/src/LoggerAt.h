#pragma once

#include <QMessageLogger>
#include <source_location>

// A logger for the place that `where` names. A shared helper takes a std::source_location
// defaulting to current() and logs through this, so its lines carry the caller's file, line and
// function (a message class's fromArgs, an enum class's fromInt) rather than the helper's own.
QMessageLogger loggerAt(const std::source_location &where);

// The Critical line for an argument that should have been a member, e.g. "Unexpected newValue: 7".
void logUnexpectedEnumNumber(const char *word, int number,
                             std::source_location where = std::source_location::current());
