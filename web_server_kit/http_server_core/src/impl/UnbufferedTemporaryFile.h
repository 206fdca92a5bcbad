#pragma once

#include <QTemporaryFile>

namespace http_server_core_impl {

// A temporary file that always opens read-write and unbuffered (its writer buffers), and is
// removed from disk when destroyed. It is made in `directory`, or in the system's temporary
// directory when that is empty.
class UnbufferedTemporaryFile : public QTemporaryFile {
 public:
  explicit UnbufferedTemporaryFile(const QString &directory);

 protected:
  bool open(OpenMode mode) override;
};

}  // namespace http_server_core_impl
