/*
 * Both constructors only store; any given pair, even null parts, makes isNull() false.
 */
#include "SslCertificate.h"

SslCertificate::SslCertificate() : m_certificate(QByteArray(), QSsl::Pem) {}

SslCertificate::SslCertificate(const QSslCertificate &certificate, const QSslKey &privateKey)
    : m_isNull(false), m_certificate(certificate), m_privateKey(privateKey) {}
