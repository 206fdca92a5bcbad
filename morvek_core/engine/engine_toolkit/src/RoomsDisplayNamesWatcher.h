#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>

class Engine;
class EngineEvent;

// The name under which a room is shown to one user: a public room's name, or else the display
// names of its members (in a private room the other member only). Names are cached per room
// and viewer once asked for, and kept current as users and rooms change; membership changes
// refresh nothing. One instance per engine, a child of it; main thread only.
class RoomsDisplayNamesWatcher : public QObject {
  Q_OBJECT

 public:
  // The engine's watcher, created on the first call.
  static RoomsDisplayNamesWatcher *instance(Engine *engine);

  // Cached, computed on the first call for the pair.
  QString roomDisplayName(qint64 roomId, qint64 myUserId);
  // Uncached. A missing room is logged at Critical; a missing room, or a room whose name would
  // be empty, is shown as its id.
  static QString composeRoomDisplayName(qint64 roomId, qint64 myUserId, Engine *engine);

 signals:
  // A cached name changed.
  void roomDisplayNameChanged(qint64 roomId, qint64 myUserId);

 private slots:
  void onEngineEvent(const EngineEvent &engineEvent);

 private:
  explicit RoomsDisplayNamesWatcher(Engine *engine);

  // Recomputes the cached names of the room's members, then signals the ones that changed.
  void refreshRoom(qint64 roomId);

  Engine *const m_engine;
  // room id -> viewer's user id -> name.
  QHash<qint64, QHash<qint64, QString>> m_cache;
};
