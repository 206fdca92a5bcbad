#pragma once

#include <QObject>

#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyType.h"

class Engine;
class EngineEvent;

// Passes on every change of one server property type from the engine's event bus, old and new
// value unread. Lives on the engine's thread; the signal reaches its receivers inside the
// engine call that made the change.
class ServerPropertyWatcher : public QObject {
  Q_OBJECT

 public:
  ServerPropertyWatcher(ServerPropertyType serverPropertyType, Engine *engine, QObject *parent);

  ServerPropertyType serverPropertyType() const { return m_serverPropertyType; }

 signals:
  void serverPropertyChanged(const ServerPropertyChangedEngineEvent &event);

 private slots:
  void onEngineEvent(const EngineEvent &event);

 private:
  const ServerPropertyType m_serverPropertyType;
};
