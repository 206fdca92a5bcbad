#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>

namespace storage_cache_impl {

// What the upload and download task caches share: the whole task table by attachment id,
// loaded on first use through `loadAll`. A load that throws leaves it unloaded.
template <typename Task>
class AttachmentTaskMap {
 public:
  using LoadAll = std::function<QList<Task>()>;

  explicit AttachmentTaskMap(LoadAll loadAll) : m_loadAll(std::move(loadAll)) {}

  void insert(const Task &task) { map().insert(task.attachmentId(), task); }
  void remove(qint64 attachmentId) { map().remove(attachmentId); }
  // The null task when absent.
  Task value(qint64 attachmentId) { return map().value(attachmentId); }
  // Ascending attachment ids, whatever order the table gave.
  QList<Task> values() { return map().values(); }

  void clear() { m_mapPtr.reset(); }
  // "<class name>[<count>]", 0 while unloaded.
  QString toString(const QString &className) const {
    return className + QStringLiteral("[%1]").arg(m_mapPtr ? m_mapPtr->size() : 0);
  }

 private:
  QMap<qint64, Task> &map() {
    if (!m_mapPtr) {
      auto map = std::make_unique<QMap<qint64, Task>>();
      for (const Task &task : m_loadAll()) {
        map->insert(task.attachmentId(), task);
      }
      m_mapPtr = std::move(map);
    }
    return *m_mapPtr;
  }

  LoadAll m_loadAll;
  std::unique_ptr<QMap<qint64, Task>> m_mapPtr;
};

}  // namespace storage_cache_impl
