#pragma once

#include <QString>

namespace http_request_processor_impl {

// The "Content-Disposition" value of a stored attachment. SVG, HTML and XML types are always
// sent as attachment, so that an uploaded page cannot run script on the API's origin; the rest
// inline. The name goes out twice: as an ASCII quoted string (control characters dropped, '"'
// and '\' escaped, anything else outside printable ASCII replaced by '_') and percent-encoded
// as UTF-8 in "filename*".
QString attachmentContentDisposition(const QString &mimeTypeName, const QString &fileName);

}  // namespace http_request_processor_impl
