#pragma once

#include <QTemporaryFile>

namespace http_server_core_impl {

// A temporary file in the system's temporary directory that always opens read-write and
// unbuffered (its writer buffers), and is removed from disk when destroyed.
class UnbufferedTemporaryFile : public QTemporaryFile {
 public:
  UnbufferedTemporaryFile() = default;

 protected:
  bool open(OpenMode mode) override;
};

}  // namespace http_server_core_impl
