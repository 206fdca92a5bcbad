/*
 * Holds seven strings of Android push settings in a reference-counted block and converts them to
 * and from a positional byte form. toByteArray writes the strings one after another and
 * fromByteArray reads them in the same order, with empty bytes standing for the null value in both
 * directions. A failed read is logged and also gives null, so callers of fromByteArray check
 * isNull. Default-constructed values share one static block.
 */
#include "CustomPushOptionsForAndroid.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

class CustomPushOptionsForAndroidData : public QSharedData {
 public:
  // Separates missing options from options whose seven strings are all empty.
  bool m_isNull = true;
  QString m_projectId;
  QString m_applicationId;
  QString m_apiKey;
  QString m_privateKeyId;
  QString m_privateKey;
  QString m_clientEmail;
  QString m_tokenUri;
};

namespace {

const QSharedDataPointer<CustomPushOptionsForAndroidData> &nullCustomPushOptionsForAndroidData() {
  // The static pointer keeps its own reference, so this block outlives the values that use it.
  static const QSharedDataPointer<CustomPushOptionsForAndroidData> data(
      new CustomPushOptionsForAndroidData);
  return data;
}

}  // namespace

CustomPushOptionsForAndroid::CustomPushOptionsForAndroid()
    : d(nullCustomPushOptionsForAndroidData()) {}

// Takes the strings in the order of the byte form and checks none of them. All seven have the same
// type, so swapped arguments would compile without complaint.
CustomPushOptionsForAndroid::CustomPushOptionsForAndroid(
    const QString &projectId, const QString &applicationId, const QString &apiKey,
    const QString &privateKeyId, const QString &privateKey, const QString &clientEmail,
    const QString &tokenUri)
    : d(new CustomPushOptionsForAndroidData) {
  d->m_isNull = false;
  d->m_projectId = projectId;
  d->m_applicationId = applicationId;
  d->m_apiKey = apiKey;
  d->m_privateKeyId = privateKeyId;
  d->m_privateKey = privateKey;
  d->m_clientEmail = clientEmail;
  d->m_tokenUri = tokenUri;
}

// These are defaulted below the data class because QSharedDataPointer must see it complete to copy
// or delete a block.
CustomPushOptionsForAndroid::CustomPushOptionsForAndroid(
    const CustomPushOptionsForAndroid &other) = default;
CustomPushOptionsForAndroid::CustomPushOptionsForAndroid(
    CustomPushOptionsForAndroid &&other) noexcept = default;
CustomPushOptionsForAndroid &CustomPushOptionsForAndroid::operator=(
    const CustomPushOptionsForAndroid &other) = default;
CustomPushOptionsForAndroid &CustomPushOptionsForAndroid::operator=(
    CustomPushOptionsForAndroid &&other) noexcept = default;
CustomPushOptionsForAndroid::~CustomPushOptionsForAndroid() = default;

bool CustomPushOptionsForAndroid::isNull() const { return d->m_isNull; }
const QString &CustomPushOptionsForAndroid::projectId() const { return d->m_projectId; }
const QString &CustomPushOptionsForAndroid::applicationId() const { return d->m_applicationId; }
const QString &CustomPushOptionsForAndroid::apiKey() const { return d->m_apiKey; }
const QString &CustomPushOptionsForAndroid::privateKeyId() const { return d->m_privateKeyId; }
const QString &CustomPushOptionsForAndroid::privateKey() const { return d->m_privateKey; }
const QString &CustomPushOptionsForAndroid::clientEmail() const { return d->m_clientEmail; }
const QString &CustomPushOptionsForAndroid::tokenUri() const { return d->m_tokenUri; }

CustomPushOptionsForAndroid CustomPushOptionsForAndroid::fromByteArray(const QByteArray &bytes) {
  // Empty bytes are the stored form of null and not an error, so nothing is logged for them.
  if (bytes.isEmpty()) {
    return CustomPushOptionsForAndroid();
  }
  ArgReader reader(bytes);
  // The strings carry no keys here, so position alone tells them apart. Each read moves the reader
  // on, and reordering two of these lines would swap their values without an error.
  const QString projectId = reader.readString();
  const QString applicationId = reader.readString();
  const QString apiKey = reader.readString();
  const QString privateKeyId = reader.readString();
  const QString privateKey = reader.readString();
  const QString clientEmail = reader.readString();
  const QString tokenUri = reader.readString();
  // One check after the seven reads covers them together: if the reader reports an error, the
  // strings already read are dropped and no partly filled options are returned.
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return CustomPushOptionsForAndroid();
  }
  return CustomPushOptionsForAndroid(projectId, applicationId, apiKey, privateKeyId, privateKey,
                                     clientEmail, tokenUri);
}

QByteArray CustomPushOptionsForAndroid::toByteArray() const {
  // Writing null as empty bytes lets fromByteArray give null back; going on would write seven
  // empty strings instead.
  if (d->m_isNull) {
    return QByteArray();
  }
  ArgList args;
  // This order must match the reads in fromByteArray. Changing it in both places would still
  // misread bytes stored earlier.
  args.addString(d->m_projectId);
  args.addString(d->m_applicationId);
  args.addString(d->m_apiKey);
  args.addString(d->m_privateKeyId);
  args.addString(d->m_privateKey);
  args.addString(d->m_clientEmail);
  args.addString(d->m_tokenUri);
  return args.toByteArray();
}

bool CustomPushOptionsForAndroid::operator==(const CustomPushOptionsForAndroid &other) const {
  // Values that share a block, such as two default-constructed ones, are equal without comparing
  // strings.
  if (d == other.d) {
    return true;
  }
  // The null flag is compared as well, so null options differ from options built from seven empty
  // strings.
  return d->m_isNull == other.d->m_isNull && d->m_projectId == other.d->m_projectId &&
         d->m_applicationId == other.d->m_applicationId && d->m_apiKey == other.d->m_apiKey &&
         d->m_privateKeyId == other.d->m_privateKeyId &&
         d->m_privateKey == other.d->m_privateKey && d->m_clientEmail == other.d->m_clientEmail &&
         d->m_tokenUri == other.d->m_tokenUri;
}

QString CustomPushOptionsForAndroid::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("CustomPushOptionsForAndroid::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_projectId"), d->m_projectId);
  builder.add(QStringLiteral("m_applicationId"), d->m_applicationId);
  builder.add(QStringLiteral("m_apiKey"), d->m_apiKey);
  builder.add(QStringLiteral("m_privateKeyId"), d->m_privateKeyId);
  // The private key is given by its length in characters, so its text does not appear in the
  // result.
  builder.add(QStringLiteral("m_privateKey.size()"), QString::number(d->m_privateKey.size()));
  builder.add(QStringLiteral("m_clientEmail"), d->m_clientEmail);
  builder.add(QStringLiteral("m_tokenUri"), d->m_tokenUri);
  return builder.toString();
}
