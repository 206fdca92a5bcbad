#include "UdpDatagramProcessor.h"

UdpDatagramProcessor::UdpDatagramProcessor(QObject *parent) : QObject(parent) {}

void UdpDatagramProcessor::restartUdpListener(const HostPort &hostPort) {
  m_listenHostPort = hostPort;
  ++m_restartCount;
}
