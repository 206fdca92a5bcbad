#pragma once

#include <QMetaType>
#include <QString>

#include "EngineEventType.h"

// One change of stored data, raised by the engine right after the write it reports and
// delivered by direct calls. A handler gets a constant reference that is valid only during its
// call: it reads the payload of the class that type() names and copies what it keeps.
//
// Copying an EngineEvent (as a queued signal or a signal spy does) keeps the type only: the
// copy is a plain EngineEvent without payload.
class EngineEvent {
 public:
  EngineEvent(const EngineEvent &other) : m_type(other.m_type) {}
  EngineEvent &operator=(const EngineEvent &other) {
    m_type = other.m_type;
    return *this;
  }
  virtual ~EngineEvent();

  EngineEventType type() const { return m_type; }

  // The type's name followed by "[]"; most event classes add their fields.
  virtual QString toString() const;

 protected:
  explicit EngineEvent(EngineEventType type) : m_type(type) {}

 private:
  EngineEventType m_type;
};

Q_DECLARE_METATYPE(EngineEvent)
