#pragma once

#include "GreenTimer.h"

// Calls the member function on the receiver once, after the interval, on the receiver's thread
// (the caller's). The timer is a child of the receiver, so it goes with it.
template <typename Receiver>
void singleShotGreenTimer(int intervalMillis, Receiver *receiver, void (Receiver::*member)()) {
  auto *timer = new GreenTimer(receiver);
  QObject::connect(timer, &GreenTimer::timeout, receiver, member);
  QObject::connect(timer, &GreenTimer::timeout, timer, &QObject::deleteLater);
  timer->setInterval(intervalMillis);
  timer->setSingleShot(true);
  timer->start();
}
