/*
 * Holds two switches and a null flag in one implicitly shared payload, and converts them to and
 * from ArgList bytes. Default-constructed values all point to one static null payload, while the
 * two-argument constructor allocates its own. fromByteArray reads the Bools in the order
 * toByteArray appends them, so both must change together.
 */
#include "WebClientOptions.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

class WebClientOptionsData : public QSharedData {
 public:
  bool m_isNull = true;
  bool m_isWebApiEnabled = false;
  bool m_isWebClientEnabled = false;
};

namespace {

// The static is built on first use, so this also works during the initialisation of other static
// objects. It holds a reference of its own, so a write through a copy's d would detach instead of
// changing the shared null payload.
const QSharedDataPointer<WebClientOptionsData> &nullWebClientOptionsData() {
  static const QSharedDataPointer<WebClientOptionsData> data(new WebClientOptionsData);
  return data;
}

}  // namespace

WebClientOptions::WebClientOptions() : d(nullWebClientOptionsData()) {}

WebClientOptions::WebClientOptions(bool isWebApiEnabled, bool isWebClientEnabled)
    : d(new WebClientOptionsData) {
  d->m_isNull = false;
  d->m_isWebApiEnabled = isWebApiEnabled;
  d->m_isWebClientEnabled = isWebClientEnabled;
}

// Defaulted here and not in the header because copying and destroying QSharedDataPointer needs the
// complete WebClientOptionsData.
WebClientOptions::WebClientOptions(const WebClientOptions &other) = default;
WebClientOptions::WebClientOptions(WebClientOptions &&other) noexcept = default;
WebClientOptions &WebClientOptions::operator=(const WebClientOptions &other) = default;
WebClientOptions &WebClientOptions::operator=(WebClientOptions &&other) noexcept = default;
WebClientOptions::~WebClientOptions() = default;

const WebClientOptions &WebClientOptions::defaultOptions() {
  static const WebClientOptions options(true, true);
  return options;
}

bool WebClientOptions::isNull() const { return d->m_isNull; }
bool WebClientOptions::isWebApiEnabled() const { return d->m_isWebApiEnabled; }
bool WebClientOptions::isWebClientEnabled() const { return d->m_isWebClientEnabled; }

WebClientOptions WebClientOptions::fromByteArray(const QByteArray &bytes) {
  if (bytes.isEmpty()) {
    return WebClientOptions();
  }
  ArgReader reader(bytes);
  const bool isWebApiEnabled = reader.readBool();
  const bool isWebClientEnabled = reader.readBool();
  // Checked once after both reads; neither value is used if either read failed.
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return WebClientOptions();
  }
  return WebClientOptions(isWebApiEnabled, isWebClientEnabled);
}

QByteArray WebClientOptions::toByteArray() const {
  // Empty bytes keep null apart from a value with both switches off, which is written as two Bools
  // and reads back as not null.
  if (d->m_isNull) {
    return QByteArray();
  }
  ArgList args;
  args.addBool(d->m_isWebApiEnabled);
  args.addBool(d->m_isWebClientEnabled);
  return args.toByteArray();
}

// The null flag counts too: WebClientOptions(false, false) differs from WebClientOptions(), though
// both report the switches as off.
bool WebClientOptions::operator==(const WebClientOptions &other) const {
  return d->m_isNull == other.d->m_isNull && d->m_isWebApiEnabled == other.d->m_isWebApiEnabled &&
         d->m_isWebClientEnabled == other.d->m_isWebClientEnabled;
}

QString WebClientOptions::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("WebClientOptions::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.addBool(QStringLiteral("m_isWebApiEnabled"), d->m_isWebApiEnabled);
  builder.addBool(QStringLiteral("m_isWebClientEnabled"), d->m_isWebClientEnabled);
  return builder.toString();
}
