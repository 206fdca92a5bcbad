#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput and fuzzSeeds(); the
// same source builds the libFuzzer program and the replay program that ctest runs.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Silences the parsers' log lines (set MORVEK_FUZZ_LOG=1 to keep them). libFuzzer calls it
// before the first input; the replay main does too.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

// Inputs made by the product's own writers, defined by each target: the replay runs them
// besides its corpus, and writes them into the corpus on request.
QList<QByteArray> fuzzSeeds();

// The input without a copy; valid during the call only.
QByteArray fuzzBytes(const uint8_t *data, size_t size);

// A broken invariant: a finding. libFuzzer keeps the input as a crash; the replay fails.
[[noreturn]] void fuzzFail(const char *condition, const char *file, int line);
#define FUZZ_REQUIRE(condition) \
  ((condition) ? static_cast<void>(0) : fuzzFail(#condition, __FILE__, __LINE__))

// A QCoreApplication, made on the first call, for code that needs an event dispatcher.
void ensureFuzzApplication();

// Takes control values off the front of an input. Past the end every take gives zeros (or
// fewer bytes), so any input is a valid one.
class FuzzInput {
 public:
  FuzzInput(const uint8_t *data, size_t size);
  explicit FuzzInput(const QByteArray &bytes);

  quint8 takeByte();
  qint16 takeInt16();
  QByteArray takeBytes(qsizetype count);
  // What is left, without a copy.
  QByteArray rest();

 private:
  QByteArray m_bytes;
  qsizetype m_position = 0;
};

// The front of an input as FuzzInput reads it back, for building seeds.
class FuzzInputWriter {
 public:
  FuzzInputWriter &byte(quint8 value);
  FuzzInputWriter &int16(qint16 value);
  FuzzInputWriter &bytes(const QByteArray &value);
  QByteArray toByteArray() const { return m_bytes; }

 private:
  QByteArray m_bytes;
};

// Reads bytes as a stored form, writes the value and reads that again: the written form must
// come back unchanged, and a value that is not null must read back equal. Stored readers never
// fail, so garbage too must settle on a form the writer and the reader agree on.
template <typename T, typename Read>
void requireStableStoredForm(const QByteArray &bytes, Read read) {
  const T first = read(bytes);
  const QByteArray written = first.toByteArray();
  const T second = read(written);
  FUZZ_REQUIRE(second.toByteArray() == written);
  if constexpr (requires(const T &value) { value.isNull(); }) {
    FUZZ_REQUIRE(first.isNull() || second == first);
  } else {
    FUZZ_REQUIRE(second == first);
  }
  if constexpr (requires(const T &value) { value.toString(); }) {
    static_cast<void>(first.toString());
  }
}

template <typename T>
void requireStableStoredForm(const QByteArray &bytes) {
  requireStableStoredForm<T>(bytes, [](const QByteArray &b) { return T::fromByteArray(b); });
}
