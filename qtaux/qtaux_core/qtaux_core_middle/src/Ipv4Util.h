#pragma once

#include <QString>
#include <QtGlobal>

// IPv4 addresses held in a quint32, most significant byte first: 0xC0A80001 is 192.168.0.1.

QString ipv4ToString(quint32 address);

struct Ipv4FromStringResult {
  bool m_isFailed = true;
  quint32 m_address = 0;
};

// Exactly four dot-separated decimal octets; anything else fails with address 0. Never logs.
Ipv4FromStringResult ipv4FromString(const QString &text);
