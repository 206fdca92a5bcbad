#pragma once

#include <QObject>

class UserEngine;

// The façade of the domain operations on stored data. It hands out one sub-engine per kind of
// stored entity; each lives as long as the engine. Used on the engine's thread only.
class Engine : public QObject {
  Q_OBJECT

 public:
  explicit Engine(QObject *parent = nullptr);
  ~Engine() override;

  // Never null while the engine lives.
  virtual UserEngine *userEngine() = 0;
};
