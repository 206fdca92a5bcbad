// The children of the server object that do nothing yet.
#include "DirectoryServerSynchronizer.h"
#include "MorvekServer.h"

DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *, MorvekServer *server)
    : QObject(server) {}
