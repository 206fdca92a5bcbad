#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

class WebClientOptionsData;

// Whether the REST web API and the browser web client are served: the payload of the
// web-client server property. Stored as two Bools; the null value is stored as empty bytes.
class WebClientOptions {
 public:
  // The null value: both switches off.
  WebClientOptions();
  WebClientOptions(bool isWebApiEnabled, bool isWebClientEnabled);
  WebClientOptions(const WebClientOptions &other);
  WebClientOptions(WebClientOptions &&other) noexcept;
  WebClientOptions &operator=(const WebClientOptions &other);
  WebClientOptions &operator=(WebClientOptions &&other) noexcept;
  ~WebClientOptions();

  // Both on.
  static const WebClientOptions &defaultOptions();

  bool isNull() const;
  bool isWebApiEnabled() const;
  bool isWebClientEnabled() const;

  // Empty bytes give the null value silently; other unreadable bytes log the reader's error
  // text and give the null value. Items after the second are ignored.
  static WebClientOptions fromByteArray(const QByteArray &bytes);
  // Empty when null.
  QByteArray toByteArray() const;

  bool operator==(const WebClientOptions &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<WebClientOptionsData> d;
};
