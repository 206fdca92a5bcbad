#pragma once

#include <QByteArray>
#include <QObject>

class MorvekServer;

// The users its session lets control its shared screen. Has no parent: the session deletes it.
// Does nothing yet.
class RemoteControlAccessKeeper : public QObject {
  Q_OBJECT

 public:
  RemoteControlAccessKeeper(MorvekServer *, const QByteArray &) : QObject(nullptr) {}
};
