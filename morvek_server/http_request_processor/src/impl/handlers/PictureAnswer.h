#pragma once

#include <QByteArray>

class HttpResponse;

namespace http_request_processor_impl {

// Sends the JPEG bytes of a user's or private room's picture as the whole answer.
void sendPictureAnswer(HttpResponse *response, const QByteArray &jpegBytes);

}  // namespace http_request_processor_impl
