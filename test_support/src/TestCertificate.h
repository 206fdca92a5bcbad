#pragma once

#include <QByteArray>

namespace test_support {

// A fixed self-signed RSA-4096 certificate and its key (PEM), valid until 2126, for the tests that
// need a server certificate but are not about making one: generating a key of that size costs
// seconds, and every test runs in a process of its own. Made once with
//   openssl genrsa 4096; openssl req -new -x509 -days 36500 -sha384 -set_serial 1 -subj /CN=morvek-test
QByteArray testCertificatePem();
QByteArray testPrivateKeyPem();

}  // namespace test_support
