/*
 * Gives the base client its defaults, which do nothing or return null, and keeps one high-water
 * mark of buffered octets for the whole process. Clients raise the mark through
 * noteBufferedOctets.
 */
#include "LdapClient.h"

#include <atomic>

namespace {

std::atomic<qint64> peakBuffered{0};

}  // namespace

qint64 LdapClient::peakBufferedOctets() { return peakBuffered.load(); }

void LdapClient::resetPeakBufferedOctets() { peakBuffered.store(0); }

void LdapClient::noteBufferedOctets(qint64 octets) {
  qint64 peak = peakBuffered.load();
  // A failed exchange reloads peak, so the test runs again on the current mark. Noting 500 over
  // 300 while another thread stores 800 ends the loop and leaves 800.
  while (octets > peak && !peakBuffered.compare_exchange_weak(peak, octets)) {
  }
}

void LdapClient::setOperationTimeoutMillis(int) {}

void LdapClient::connect(const QString &, quint16, bool) {}

void LdapClient::bind(const QString &, const QString &) {}

void LdapClient::unbind() {}

LdapSearchResults *LdapClient::search(const LdapSearchParams &) { return nullptr; }

LdapOperationResult *LdapClient::add(const QString &, const QList<LdapAttribute> &) {
  return nullptr;
}

LdapOperationResult *LdapClient::deleteEntry(const QString &) { return nullptr; }

LdapOperationResult *LdapClient::compare(const QString &, const QString &, const QByteArray &) {
  return nullptr;
}

LdapOperationResult *LdapClient::modifyDn(const QString &, const QString &, bool,
                                          const QString &) {
  return nullptr;
}

LdapOperationResult *LdapClient::modify(const QString &, const QList<LdapModifyOption> &) {
  return nullptr;
}
