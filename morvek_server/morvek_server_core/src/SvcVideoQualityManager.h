#pragma once

#include <QObject>

class UserSession;

// Chooses how many video layers reach its session from each sender. Does nothing yet.
class SvcVideoQualityManager : public QObject {
  Q_OBJECT

 public:
  SvcVideoQualityManager(QObject *parent, UserSession *) : QObject(parent) {}
};
