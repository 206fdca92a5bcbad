// The children of the server object that do nothing yet.
#include "DirectoryServerSynchronizer.h"
#include "MorvekServer.h"
#include "UdpDatagramProcessorHandler.h"

UdpDatagramProcessorHandler::UdpDatagramProcessorHandler(UdpDatagramProcessor *,
                                                         MorvekServer *server)
    : QObject(server) {}
DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *, MorvekServer *server)
    : QObject(server) {}
