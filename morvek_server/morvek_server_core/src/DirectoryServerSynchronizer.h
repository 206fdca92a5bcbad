#pragma once

#include <QObject>

class Engine;
class MorvekServer;

// Synchronises user accounts with a directory server. Does nothing yet.
class DirectoryServerSynchronizer : public QObject {
  Q_OBJECT

 public:
  DirectoryServerSynchronizer(Engine *engine, MorvekServer *server);
};
