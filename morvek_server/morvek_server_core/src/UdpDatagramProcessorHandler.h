#pragma once

#include <QObject>

class MorvekServer;
class UdpDatagramProcessor;

// Mirrors the sessions into the voice relay. Mirrors nothing yet.
class UdpDatagramProcessorHandler : public QObject {
  Q_OBJECT

 public:
  UdpDatagramProcessorHandler(UdpDatagramProcessor *processor, MorvekServer *server);
};
