#pragma once

#include <QtGlobal>

namespace storage_impl {

// The kinds of entity whose ids come from ID_COUNTER; the numbers are stored in ENTITY_TYPE.
// 4 was never used.
enum class EntityType : qint8 {
  User = 1,
  Room = 2,
  TextMessage = 3,
  Attachment = 5,
  LocalDataItem = 6,
};

}  // namespace storage_impl
