/*
 * Qt delivers events through notify(), so one try block around the base call covers every
 * receiver, and a nested delivery catches its own exception.
 */
#include "CatchingCoreApplication.h"

#include <QDebug>

#include "DataLayerException.h"

CatchingCoreApplication::CatchingCoreApplication(int &argc, char **argv)
    : QCoreApplication(argc, argv) {}

CatchingCoreApplication::~CatchingCoreApplication() = default;

bool CatchingCoreApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QCoreApplication::notify(receiver, event);
  } catch (const DataLayerException &exception) {
    qCritical() << exception.toString();
    return false;
  }
}
