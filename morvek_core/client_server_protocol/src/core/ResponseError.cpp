/*
 * Turns an outcome into bytes that a response can carry as one item, and back. Success travels as
 * empty bytes, so toByteArray and fromByteArray treat emptiness as a value of its own and not as
 * damage. Bytes that cannot be read also end as no error, so a caller cannot tell them from
 * success by the result.
 */
#include "core/ResponseError.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "LogFloodLimit.h"
#include "ToStringBuilder.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ResponseError::ResponseError() = default;

ResponseError::ResponseError(const QString &errorText) : ResponseError(1, errorText) {}

ResponseError::ResponseError(qint8 errorCode, const QString &errorText)
    : m_errorCode(errorCode), m_errorText(errorText) {}

QByteArray ResponseError::toByteArray() const {
  if (m_errorCode == 0) {
    return QByteArray();
  }
  // The order of code and text must match the reads in fromByteArray.
  ArgList args;
  args.addInt8(m_errorCode);
  args.addString(m_errorText);
  return args.toByteArray();
}

ResponseError ResponseError::fromByteArray(const QByteArray &bytes) {
  if (bytes.isEmpty()) {
    return ResponseError();
  }
  ArgList args;
  if (!ArgList::fromByteArray(bytes, &args)) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Invalid serializedResponseError" << admission;
    }
    return ResponseError();
  }
  ArgReader reader(args);
  const qint8 errorCode = reader.readInt8();
  const QString errorText = reader.readString();
  // One check after both reads covers either item. This failure has its own limiter, so a flood of
  // undecodable bytes does not use up its log lines.
  if (reader.hasError()) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << QString(QStringLiteral("Wrong args; it=") + reader.toString()) << admission;
    }
    return ResponseError();
  }
  return ResponseError(errorCode, errorText);
}

QString ResponseError::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("m_errorCode"), QString::number(m_errorCode));
  builder.add(QStringLiteral("m_errorText"), m_errorText);
  return builder.toString();
}

}  // namespace client_server_protocol
