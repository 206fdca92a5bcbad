// The stored SMTP server options.
#include "FuzzSupport.h"
#include "SmtpServerOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<SmtpServerOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const SmtpServerOptions custom(QStringLiteral("smtp.example.org"), 465, QStringLiteral("mailer"),
                                 QStringLiteral("secret"), QStringLiteral("noreply@example.org"),
                                 QStringLiteral("Morvek"), true, false);
  return {QByteArray(), SmtpServerOptions().toByteArray(),
          SmtpServerOptions::defaultOptions().toByteArray(), custom.toByteArray()};
}
