/*
 * Holds a PEM certificate and its private key as one value that is either null or built from both.
 * The stored form is two byte arrays in a fixed order, and empty bytes stand for null. Copies
 * share one data block, which is filled in the two-argument constructor and just read afterwards.
 */
#include "SelfSignedSslCertificateOptions.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class SelfSignedSslCertificateOptionsData : public QSharedData {
 public:
  // Null is a flag of its own, so a value built from two empty texts is still not null.
  bool m_isNull = true;
  QByteArray m_caCertificateInPem;
  QByteArray m_privateKeyInPem;
};

namespace {

const QSharedDataPointer<SelfSignedSslCertificateOptionsData>
    &nullSelfSignedSslCertificateOptionsData() {
  // One block serves the null values, so default construction just raises its reference count
  // after the first call.
  static const QSharedDataPointer<SelfSignedSslCertificateOptionsData> data(
      new SelfSignedSslCertificateOptionsData);
  return data;
}

}  // namespace

SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions()
    : d(nullSelfSignedSslCertificateOptionsData()) {}

SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions(
    const QByteArray &caCertificateInPem, const QByteArray &privateKeyInPem)
    : d(new SelfSignedSslCertificateOptionsData) {
  // Sole owner of a new block, so writing through the pointer does not detach.
  d->m_isNull = false;
  d->m_caCertificateInPem = caCertificateInPem;
  d->m_privateKeyInPem = privateKeyInPem;
}

SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions(
    const SelfSignedSslCertificateOptions &other) = default;
// Takes the block away from the source, which must be assigned again before it is read.
SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions(
    SelfSignedSslCertificateOptions &&other) noexcept = default;
SelfSignedSslCertificateOptions &SelfSignedSslCertificateOptions::operator=(
    const SelfSignedSslCertificateOptions &other) = default;
SelfSignedSslCertificateOptions &SelfSignedSslCertificateOptions::operator=(
    SelfSignedSslCertificateOptions &&other) noexcept = default;
SelfSignedSslCertificateOptions::~SelfSignedSslCertificateOptions() = default;

bool SelfSignedSslCertificateOptions::isNull() const { return d->m_isNull; }
const QByteArray &SelfSignedSslCertificateOptions::caCertificateInPem() const {
  return d->m_caCertificateInPem;
}
const QByteArray &SelfSignedSslCertificateOptions::privateKeyInPem() const {
  return d->m_privateKeyInPem;
}

SelfSignedSslCertificateOptions SelfSignedSslCertificateOptions::fromByteArray(
    const QByteArray &bytes) {
  // This is what toByteArray writes for null, so it is a normal input and must return before the
  // reader could report an error.
  if (bytes.isEmpty()) {
    return SelfSignedSslCertificateOptions();
  }
  ArgReader reader(bytes);
  // Read order must match the write order in toByteArray: certificate first, then key. Both are
  // plain byte arrays, so a swap would raise no error.
  const QByteArray caCertificateInPem = reader.readByteArray();
  const QByteArray privateKeyInPem = reader.readByteArray();
  // Checked before either text is used, so damaged input gives null and not a certificate without
  // its key.
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return SelfSignedSslCertificateOptions();
  }
  return SelfSignedSslCertificateOptions(caCertificateInPem, privateKeyInPem);
}

QByteArray SelfSignedSslCertificateOptions::toByteArray() const {
  if (d->m_isNull) {
    return QByteArray();
  }
  ArgList args;
  args.addByteArray(d->m_caCertificateInPem);
  args.addByteArray(d->m_privateKeyInPem);
  return args.toByteArray();
}

bool SelfSignedSslCertificateOptions::operator==(
    const SelfSignedSslCertificateOptions &other) const {
  if (d == other.d) {
    return true;
  }
  // The null flag takes part, so a null value differs from one built with two empty texts.
  return d->m_isNull == other.d->m_isNull &&
         d->m_caCertificateInPem == other.d->m_caCertificateInPem &&
         d->m_privateKeyInPem == other.d->m_privateKeyInPem;
}

QString SelfSignedSslCertificateOptions::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("SelfSignedSslCertificateOptions::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_caCertificateInPem.size()"),
              QString::number(d->m_caCertificateInPem.size()));
  builder.add(QStringLiteral("m_privateKeyInPem.size()"),
              QString::number(d->m_privateKeyInPem.size()));
  return builder.toString();
}
