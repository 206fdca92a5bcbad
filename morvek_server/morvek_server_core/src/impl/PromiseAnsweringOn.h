#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <functional>
#include <memory>

namespace morvek_server_core_impl {

// A started promise for work on another thread: once it finishes, done gets its result (a
// default value when none was added) on the context's thread; not at all when the context is
// destroyed first.
template <typename T>
std::shared_ptr<QPromise<T>> promiseAnsweringOn(QObject *context,
                                                std::function<void(const T &)> done) {
  auto promise = std::make_shared<QPromise<T>>();
  // A child of the context: a context that goes first takes the answer with it.
  auto *watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcher<T>::finished, context,
                   [watcher, done = std::move(done)] {
                     watcher->deleteLater();
                     done(watcher->future().resultCount() > 0 ? watcher->result() : T());
                   });
  watcher->setFuture(promise->future());
  promise->start();
  return promise;
}

}  // namespace morvek_server_core_impl
