#include "PushTokenServerError.h"

#include <QDebug>

PushTokenServerError PushTokenServerError::fromInt(qint64 intValue) {
  switch (intValue) {
    case NoError:
    case Error1:
    case Error2:
    case Error3:
    case Error4:
    case Error5:
    case OtherError:
      return Value(intValue);
    default:
      qCritical() << "Unhandled case:" << intValue;
      return OtherError;
  }
}
