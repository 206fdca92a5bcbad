// Decoding a burst of search result entries, as a sync of a large directory receives them,
// and one entry near the message size limit in each of the shapes that cost most, against a
// plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

#include "Asn1ArgList.h"
#include "LargeEntries.h"
#include "impl/LDAPMessageResponses.h"

using ldap_impl::LDAPMessage;
using ldap_impl::LDAPMessageSearchResultEntry;

using ldap_bench::partialAttribute;

namespace {

// `count` whole LDAPMessages back to back, each a SearchResultEntry of one user.
QByteArray entryBurst(int count) {
  Asn1ArgList burst;
  for (int i = 0; i < count; ++i) {
    const QByteArray uid = "user" + QByteArray::number(i);
    Asn1ArgList attributes;
    attributes.addSequence(partialAttribute(QStringLiteral("uid"), {uid}));
    attributes.addSequence(partialAttribute(QStringLiteral("cn"), {"User " + uid}));
    attributes.addSequence(partialAttribute(QStringLiteral("mail"), {uid + "@example.org"}));
    attributes.addSequence(partialAttribute(QStringLiteral("objectClass"),
                                            {"top", "person", "inetOrgPerson"}));
    Asn1ArgList entry;
    entry.addOctetString("uid=" + uid + ",ou=people,dc=example,dc=org");
    entry.addSequence(attributes);
    Asn1ArgList message;
    message.addInteger(2);
    message.addElement(Asn1Identifier(Asn1Identifier::Application, 1,
                                      LDAPMessage::SearchResultEntry),
                       entry.toByteArray());
    burst.addSequence(message);
  }
  return burst.toByteArray();
}

constexpr int kEntries = 10000;

void BM_DecodeSearchResultEntryBurst(benchmark::State &state) {
  const QByteArray bytes = entryBurst(kEntries);
  for (auto _ : state) {
    Asn1ArgList messages;
    benchmark::DoNotOptimize(Asn1ArgList::fromByteArray(bytes, &messages));
    qsizetype attributes = 0;
    for (qsizetype i = 0; i < messages.count(); ++i) {
      QByteArray content;
      messages.getElement(i, false, &content);
      const auto message = LDAPMessage::createFromByteArray(content);
      attributes += static_cast<const LDAPMessageSearchResultEntry &>(*message)
                        .entry()
                        .attributes()
                        .size();
    }
    benchmark::DoNotOptimize(attributes);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeSearchResultEntryBurst)->Unit(benchmark::kMillisecond);

// Baseline for the decoding above: one pass copying the same bytes.
void BM_CopySearchResultEntryBurst(benchmark::State &state) {
  const QByteArray bytes = entryBurst(kEntries);
  QByteArray target(bytes.size(), Qt::Uninitialized);
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.constData(), bytes.size());
    benchmark::DoNotOptimize(target.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CopySearchResultEntryBurst)->Unit(benchmark::kMillisecond);

// One message near the size limit, decoded on its own: what the client's worker thread does
// with it.
void BM_DecodeLargeSearchResultEntry(benchmark::State &state) {
  const QByteArray content = ldap_bench::largeEntryContent(int(state.range(0)));
  if (content.size() > ldap_bench::kLargeContentOctets) {
    state.SkipWithError("entry over the limit");
    return;
  }
  for (auto _ : state) {
    const auto message = LDAPMessage::createFromByteArray(content);
    if (message == nullptr || message->isNull()) {
      state.SkipWithError("entry not read");
      return;
    }
    benchmark::DoNotOptimize(message.get());
  }
  state.SetBytesProcessed(state.iterations() * content.size());
}
BENCHMARK(BM_DecodeLargeSearchResultEntry)
    ->ArgName("shape")
    ->DenseRange(ldap_bench::ManyValues, ldap_bench::DeepControls)
    ->Unit(benchmark::kMillisecond);

// Baseline for the decoding above: a fresh copy of the same octets.
void BM_CopyLargeSearchResultEntry(benchmark::State &state) {
  const QByteArray content = ldap_bench::largeEntryContent(ldap_bench::ManyValues);
  for (auto _ : state) {
    QByteArray copy(content.constData(), content.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * content.size());
}
BENCHMARK(BM_CopyLargeSearchResultEntry)->Unit(benchmark::kMillisecond);

}  // namespace
