#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "impl/LDAPMessageEnvelope.h"

namespace ldap_impl {

// The octets received from a directory server and not yet handed on, cut into messages one at a
// time from the header of the first one: a complete message is taken even while the one behind
// it is still arriving. Taken octets are skipped by an offset and dropped only once they make up
// half of the buffer, so draining a burst costs time linear in its size.
class LDAPReceiveBuffer {
 public:
  enum class Take {
    // *out holds the content of the first whole message, which is no longer in the buffer.
    // The envelope shares the buffer's octets until its content is copied out.
    Message,
    // Nothing whole yet; more octets may complete it.
    Incomplete,
    // The first message's length cannot be read (the indefinite form, five or more length
    // octets): the stream cannot be followed any further.
    Unreadable,
    // The first message announces more than kMaxMessageOctets in all; its content is not
    // waited for.
    TooLarge,
  };

  // One LDAP message, identifier and length octets included.
  static constexpr qint64 kMaxMessageOctets = 16 * 1024 * 1024;

  // Octets before the first 0x30 are dropped when a message is looked for, and a buffer of more
  // than this many octets without any 0x30 is dropped whole.
  static constexpr qsizetype kMaxOctetsWithoutSequence = 1024;

  void append(const QByteArray &octets);
  // On TooLarge, *announcedOctets (when given) is the size the first message announces.
  Take take(LDAPMessageEnvelope *out, qint64 *announcedOctets = nullptr);
  void clear();
  // Octets not yet taken.
  qsizetype size() const { return m_bytes.size() - m_offset; }

 private:
  void dropTakenOctets();

  QByteArray m_bytes;
  qsizetype m_offset = 0;
};

}  // namespace ldap_impl
