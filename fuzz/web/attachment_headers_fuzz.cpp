// The headers of an uploaded file part as any client may send them, and the download header
// built from the file name they give. Whatever the name holds, the "Content-Disposition" value
// is one line of printable ASCII whose quoted name ends only at its closing quote.
#include "FuzzSupport.h"
#include "HttpMultipartPartDevice.h"
#include "impl/AttachmentFilePart.h"
#include "impl/handlers/AttachmentDownloadHeaders.h"

namespace {

class FuzzPart : public HttpMultipartPartDevice {
 public:
  explicit FuzzPart(const QString &disposition) : m_disposition(disposition) {}
  QList<HttpNameValuePair> headers() const override {
    return {HttpNameValuePair(QStringLiteral("Content-Disposition"), m_disposition)};
  }
  QList<HttpNameValuePair> contentDispositionParameters() const override { return {}; }

 private:
  QString m_disposition;
};

// The end of the quoted name: the first '"' that no '\' escapes.
qsizetype closingQuote(const QString &value, qsizetype from) {
  for (qsizetype i = from; i < value.size(); ++i) {
    if (value[i] == QLatin1Char('\\')) {
      ++i;
    } else if (value[i] == QLatin1Char('"')) {
      return i;
    }
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString text = QString::fromUtf8(fuzzBytes(data, size));
  const FuzzPart part(text);
  const QString fileName = http_request_processor_impl::Utils::attachmentFileName(part);
  FUZZ_REQUIRE(fileName.isEmpty() || text.contains(fileName));
  for (const QString &name : {fileName, text}) {
    for (const char *type : {"text/html", "application/pdf"}) {
      const QString value =
          http_request_processor_impl::attachmentContentDisposition(QLatin1String(type), name);
      for (const QChar c : value) {
        FUZZ_REQUIRE(c.unicode() >= 0x20 && c.unicode() < 0x7f);
      }
      const qsizetype open = value.indexOf(QLatin1String("filename=\"")) + 10;
      FUZZ_REQUIRE(open >= 10);
      const qsizetype close = closingQuote(value, open);
      FUZZ_REQUIRE(close >= 0);
      FUZZ_REQUIRE(value.mid(close).startsWith(QLatin1String("\"; filename*=UTF-8''")));
    }
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {
      R"(form-data; name="f"; filename="a b;c.txt")",
      "form-data; name=f; filename=bare.txt; x=y",
      R"(form-data; FILENAME = "say \"hi\".html")",
      "form-data; filename*=UTF-8''n%C3%A4me.txt",
      "form-data; filename=\"line\r\nbreak\\\".svg\"",
      QByteArray("filename=\"Gr\xC3\xBC\xC3\x9F" "e\x7f\x01.txt\""),
  };
}
