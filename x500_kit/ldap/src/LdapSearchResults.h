#pragma once

#include <QList>
#include <QObject>

#include "LdapEntry.h"
#include "LdapResult.h"
#include "LdapSearchParams.h"

class LdapClient;

// The entries of one search, collected until the server's SearchResultDone with the search's
// message id. Made by the client as its child; the caller may delete it once done.
class LdapSearchResults : public QObject {
  Q_OBJECT

 public:
  enum State {
    Pending = 0,
    // The SearchResultDone arrived. Its result() tells a completed search from one the
    // server ended early (a size or time limit, an unknown base DN, missing rights).
    Done = 1,
    // The client disconnected, failed to bind or failed while this was pending.
    Failed = 2,
  };

  // A search that returns more fails, and its client with it.
  static constexpr qint64 kMaxEntries = 100000;
  static constexpr qint64 kMaxOctets = qint64(256) * 1024 * 1024;

  LdapSearchResults(const LdapSearchParams &searchParams, QObject *parent)
      : QObject(parent), m_searchParams(searchParams) {}

  const LdapSearchParams &searchParams() const { return m_searchParams; }

  virtual LdapClient *client() const = 0;
  // A State number.
  virtual const int &state() const = 0;
  // In arrival order.
  virtual const QList<LdapEntry> &entries() const = 0;
  // The LDAPResult of the SearchResultDone; null until it arrives.
  virtual const LdapResult &result() const = 0;
  // Why the entries are not the whole answer for the base: the search failed, the server ended
  // it with a code other than success, or a message of it was dropped as unreadable. Empty for
  // a search that is pending or ended whole.
  virtual QString incompleteReason() const = 0;

 signals:
  // Once per change of state().
  void stateChanged();

 private:
  LdapSearchParams m_searchParams;
};
