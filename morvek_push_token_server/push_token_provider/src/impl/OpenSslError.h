#pragma once

#include <QString>

namespace push_token_provider_impl {

// message, a line feed, two blanks and the text of the oldest error in this thread's OpenSSL
// error queue. The queue is emptied, so a later failure never shows this one's leftovers.
QString withOpenSslError(const QString &message);

}  // namespace push_token_provider_impl
