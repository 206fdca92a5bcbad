#pragma once

#include <QObject>

// One connection to one directory server, as the operation and search results see it: a state
// that its owner and the pending results watch through stateChanged.
class LdapClient : public QObject {
  Q_OBJECT

 public:
  enum State {
    Disconnected = 0,
    Connected = 1,
    Bound = 2,
    BindFailed = 3,
    // The socket failed; the client is finished.
    Error = 4,
  };

  using QObject::QObject;

  // A State number.
  virtual int state() const = 0;

 signals:
  // Once per real change of state().
  void stateChanged();
};
