/*
 * Maps engine events to file deletions in the storage. Three deletion events bring a list of
 * attachment ids and one brings a single id, while a creation event leads to a deletion only if
 * something already lies at the new attachment's paths. Other event types are ignored. The storage
 * is also the QObject parent, so the handler is deleted along with it.
 */
#include "impl/EngineEventHandler.h"

#include <QDebug>
#include <QFileInfo>

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "EngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "impl/AttachmentFilePaths.h"
#include "impl/AttachmentFileStorageImpl.h"

namespace attachment_file_storage_impl {

EngineEventHandler::EngineEventHandler(AttachmentFileStorageImpl *storage)
    : QObject(storage), m_storage(storage) {}

void EngineEventHandler::handle(const EngineEvent &event) {
  // The static_casts are unchecked: each case must cast to the very class its label names.
  switch (event.type().value()) {
    case EngineEventType::UserDeletedEngineEvent:
      for (const qint64 attachmentId :
           static_cast<const UserDeletedEngineEvent &>(event).deletedAttachmentIds()) {
        m_storage->deleteAttachmentFile(attachmentId);
        qDebug() << "Attachment file deleted for attachmentId:" << attachmentId;
      }
      break;
    case EngineEventType::RoomDeletedEngineEvent:
      for (const qint64 attachmentId :
           static_cast<const RoomDeletedEngineEvent &>(event).deletedAttachmentIds()) {
        m_storage->deleteAttachmentFile(attachmentId);
      }
      break;
    case EngineEventType::ChatHistoryClearedEngineEvent:
      for (const qint64 attachmentId :
           static_cast<const ChatHistoryClearedEngineEvent &>(event).deletedAttachmentIds()) {
        m_storage->deleteAttachmentFile(attachmentId);
      }
      break;
    case EngineEventType::AttachmentDeletedEngineEvent:
      m_storage->deleteAttachmentFile(
          static_cast<const AttachmentDeletedEngineEvent &>(event).attachmentId());
      break;
    case EngineEventType::AttachmentCreatedEngineEvent: {
      // An id handed out again after a kill may still have the file of the turn that was lost.
      const auto &created = static_cast<const AttachmentCreatedEngineEvent &>(event);
      // A creation event without this flag leaves whatever is on disk untouched.
      if (!created.isNewlyCreated()) {
        break;
      }
      const qint64 attachmentId = created.attachment().attachmentId();
      const QString path = m_storage->attachmentFilePathName(attachmentId);
      const QFileInfo file(path);
      const QFileInfo thumbnail(attachmentThumbnailFilePathName(path));
      // QFileInfo::exists() follows links and is false for a dangling one, hence the separate
      // isSymLink() tests. A thumbnail alone is enough to trigger the deletion.
      if (file.exists() || file.isSymLink() || thumbnail.exists() || thumbnail.isSymLink()) {
        m_storage->deleteAttachmentFile(attachmentId);
        qWarning() << "Leftover attachment file deleted for attachmentId:" << attachmentId;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace attachment_file_storage_impl
