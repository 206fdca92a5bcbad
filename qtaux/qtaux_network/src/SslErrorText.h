#pragma once

#include <QList>
#include <QSslError>
#include <QString>

// The enumerator's name as Qt spells it ("OcspSigRequred" included); other values as decimal.
QString sslErrorName(QSslError::SslError error);
// QSslError[error=<name>, errorString=<text>]
QString sslErrorToString(const QSslError &error);
// {<error>, <error>, ...}
QString sslErrorsToString(const QList<QSslError> &errors);
