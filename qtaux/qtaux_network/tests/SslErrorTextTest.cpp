/*
 * Checks the texts made from Qt's SSL errors: the bare name, one error with name and description,
 * and a list in braces.
 */
#include <gmock/gmock.h>

#include "SslErrorText.h"

namespace {

TEST(SslErrorTextTest, NamesAreQtsEnumeratorsAndOtherValuesTheirNumber) {
  // Values 36 and -1 still have names, while their neighbours 37 and -2 come out as digits.
  // "OcspSigRequred" is Qt's own spelling.
  const struct {
    int value;
    const char *name;
  } rows[] = {
      {0, "NoError"},
      {9, "SelfSignedCertificate"},
      {31, "OcspSigRequred"},
      {36, "OcspStatusUnknown"},
      {-1, "UnspecifiedError"},
      {37, "37"},
      {99, "99"},
      {-2, "-2"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(sslErrorName(static_cast<QSslError::SslError>(row.value)), row.name) << row.value;
  }
}

TEST(SslErrorTextTest, ErrorsPrintWithNameAndText) {
  const QSslError expired(QSslError::CertificateExpired);
  // The description is taken from Qt, so its wording may change without breaking the test.
  const QString expiredText =
      "QSslError[error=CertificateExpired, errorString=" + expired.errorString() + "]";
  EXPECT_EQ(sslErrorToString(expired), expiredText);
  EXPECT_EQ(sslErrorsToString({}), QStringLiteral("{}"));
  EXPECT_EQ(sslErrorsToString({expired, QSslError(QSslError::NoError)}),
            "{" + expiredText + ", QSslError[error=NoError, errorString=" +
                QSslError(QSslError::NoError).errorString() + "]}");
}

}  // namespace
