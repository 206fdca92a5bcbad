#pragma once

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <source_location>

#include "ArgList.h"
#include "ArgReader.h"
#include "LogFloodLimit.h"
#include "LoggerAt.h"

// The shared steps of the entity forms: one entity is an ArgList of its fields, empty for the
// null entity; a collection is an ArgList of one ByteArray item per element.
namespace client_server_protocol_impl {

// The reader's error text alone, quoted, at Critical severity under the caller's location; one
// line per spell for all entity forms, which a peer can send broken in any message.
inline void logArgReaderError(const ArgReader &reader,
                              std::source_location where = std::source_location::current()) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    loggerAt(where).critical() << reader.errorText() << admission;
  }
}

// readItems reads every item of the form and builds the value only when the reader has no
// error (so no property or enum decoding logs on a broken form).
template <typename T, typename ReadItems>
bool readEntityForm(const QByteArray &bytes, T *out, ReadItems readItems,
                    std::source_location where = std::source_location::current()) {
  if (bytes.isEmpty()) {
    *out = T();
    return true;
  }
  ArgReader reader(bytes);
  if (reader.hasError()) {
    logArgReaderError(reader, where);
    return false;
  }
  T value = readItems(reader);
  if (reader.hasError()) {
    logArgReaderError(reader, where);
    return false;
  }
  *out = std::move(value);
  return true;
}

// An element that fails has logged its own line; no second line is added.
template <typename E>
bool readElementForms(const QByteArray &bytes, QList<E> *out,
                      bool (*readElement)(const QByteArray &, E *),
                      std::source_location where = std::source_location::current()) {
  ArgReader reader(bytes);
  if (reader.hasError()) {
    logArgReaderError(reader, where);
    return false;
  }
  QList<E> elements;
  while (reader.hasNext()) {
    const QByteArray elementBytes = reader.readByteArray();
    if (reader.hasError()) {
      logArgReaderError(reader, where);
      return false;
    }
    E element;
    if (!readElement(elementBytes, &element)) {
      return false;
    }
    elements.append(std::move(element));
  }
  *out = std::move(elements);
  return true;
}

template <typename Range, typename WriteElement>
QByteArray writeElementForms(const Range &elements, WriteElement writeElement) {
  ArgList args;
  for (const auto &element : elements) {
    args.addByteArray(writeElement(element));
  }
  return args.toByteArray();
}

}  // namespace client_server_protocol_impl
