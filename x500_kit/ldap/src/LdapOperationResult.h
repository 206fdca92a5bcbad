#pragma once

#include <QObject>

#include "LdapResult.h"

class LdapClient;

// The outcome of an add, delete, compare, modify DN or modify, which completes when the
// server's response with the operation's message id arrives. Made by the client as its child;
// the caller may delete it once done.
class LdapOperationResult : public QObject {
  Q_OBJECT

 public:
  enum State {
    Pending = 0,
    // The response arrived; result() holds it.
    Done = 1,
    // The client disconnected, failed to bind or failed while this was pending.
    Failed = 2,
  };

  explicit LdapOperationResult(QObject *parent) : QObject(parent) {}

  virtual LdapClient *client() const = 0;
  // A State number.
  virtual const int &state() const = 0;
  // Null until the response arrives.
  virtual const LdapResult &result() const = 0;

 signals:
  // Once per change of state().
  void stateChanged();
};
