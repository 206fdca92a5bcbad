#pragma once

#include <QByteArray>

#include "MorvekAudioFrame.h"
#include "MorvekServerHealth.h"
#include "MorvekVideoFrame.h"
#include "OldMorvekAudioFrame.h"
#include "SvcVideoFrame.h"

namespace client_server_protocol_impl {

// The media and health forms. Their readers never log: a form that does not read gives false.
class SvcVideoFrameSerializer {
 public:
  static QByteArray toByteArray(const SvcVideoFrame &frame);
  // A declared layer count is not trusted: layers are read until the items run out.
  static bool fromByteArray(const QByteArray &bytes, SvcVideoFrame *frame);
};

class MorvekVideoFrameSerializer {
 public:
  static QByteArray toByteArray(const MorvekVideoFrame &frame);
  static bool fromByteArray(const QByteArray &bytes, MorvekVideoFrame *frame);
};

class MorvekAudioFrameSerializer {
 public:
  static QByteArray toByteArray(const MorvekAudioFrame &frame);
  static bool fromByteArray(const QByteArray &bytes, MorvekAudioFrame *frame);
};

// A 23-byte header, then the encoded data.
class OldMorvekAudioFrameSerializer {
 public:
  static QByteArray toByteArray(const OldMorvekAudioFrame &frame);
  static bool fromByteArray(const QByteArray &bytes, OldMorvekAudioFrame *frame);
};

// Always 16 items, also for the null sample; 15 items read with the free disk space unknown (-1).
class MorvekServerHealthSerializer {
 public:
  static QByteArray toByteArray(const MorvekServerHealth &health);
  static bool fromByteArray(const QByteArray &bytes, MorvekServerHealth *health);
};

}  // namespace client_server_protocol_impl
