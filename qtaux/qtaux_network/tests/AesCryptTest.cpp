/*
 * Checks an AES-256-CTR cipher class whose output is a 16-byte IV followed by a ciphertext as long
 * as the input. Decryption is compared directly with published vectors, which bring their own
 * counter. Encryption picks its IV itself, so the tests cut its result at byte 16 and compare the
 * rest with what OpenSSL gives for that same IV. Further cases reuse one instance under changing
 * keys and feed it input it must reject, with a log capture showing what was reported.
 */
#include <gmock/gmock.h>
#include <openssl/evp.h>

#include <QSet>

#include "AesCrypt.h"
#include "LogCapture.h"

namespace {

// NIST SP 800-38A, F.5.5 and F.5.6 (CTR-AES256).
const QByteArray kNistKey = QByteArray::fromHex(
    "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// One AES block of 16 bytes. In front of a ciphertext it takes the place of the IV that decrypt()
// reads from the start of its input.
const QByteArray kNistCounter = QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
const QByteArray kNistPlaintext = QByteArray::fromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const QByteArray kNistCiphertext = QByteArray::fromHex(
    "601ec313775789a5b7a7f504bbf3d228"
    "f443e3ca4d62b59aca84e990cacaf5c5"
    "2b0930daa23de94ce87017ba2d84988d"
    "dfc9c58db67aada613c2dd08457941a6");

// AES-256-CTR straight from OpenSSL, for an IV the code under test chose at random.
QByteArray referenceCtr(const QByteArray &data, const QByteArray &key, const QByteArray &iv) {
  // The key must hold 32 bytes and the IV 16: OpenSSL reads that many through the bare pointers,
  // whatever the sizes of the arrays.
  EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
  QByteArray out(data.size(), '\0');
  int length = 0;
  EVP_EncryptInit_ex(context, EVP_aes_256_ctr(), nullptr,
                     reinterpret_cast<const unsigned char *>(key.constData()),
                     reinterpret_cast<const unsigned char *>(iv.constData()));
  // CTR gives one output byte per input byte, so this single update writes the whole result and no
  // final call is needed to flush a block.
  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char *>(out.data()), &length,
                    reinterpret_cast<const unsigned char *>(data.constData()),
                    static_cast<int>(data.size()));
  EVP_CIPHER_CTX_free(context);
  out.truncate(length);
  return out;
}

TEST(AesCryptTest, DecryptPassesTheNistVectors) {
  AesCrypt crypt;
  test_support::LogCapture capture;
  EXPECT_EQ(crypt.decrypt(kNistCounter + kNistCiphertext, kNistKey), kNistPlaintext);
  // CTR is its own inverse: the same call turns the plaintext into the ciphertext.
  EXPECT_EQ(crypt.decrypt(kNistCounter + kNistPlaintext, kNistKey), kNistCiphertext);
  // Each block's counter follows from the first, so a tail decrypts from its own counter.
  QByteArray thirdCounter = kNistCounter;
  // The third block's counter is the first plus 2, counted from the last byte: ff + 2 leaves 01
  // and carries 1, fe + 1 gives ff without a carry, so fd stays as it was.
  thirdCounter[15] = static_cast<char>(0x01);
  thirdCounter[14] = static_cast<char>(0xff);
  thirdCounter[13] = static_cast<char>(0xfd);
  // 32 bytes are two blocks, so blocks three and four remain on both sides.
  EXPECT_EQ(crypt.decrypt(thirdCounter + kNistCiphertext.mid(32), kNistKey),
            kNistPlaintext.mid(32));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(AesCryptTest, EncryptPutsAFreshIvBeforeTheCtrCiphertext) {
  AesCrypt crypt;
  // 17 bytes, one more than a block: the sealed form must be 33 bytes long, not rounded up to a
  // multiple of 16.
  const QByteArray data = QByteArrayLiteral("seventeen bytes!!");
  const QByteArray first = crypt.encrypt(data, kNistKey);
  const QByteArray second = crypt.encrypt(data, kNistKey);
  ASSERT_EQ(first.size(), data.size() + 16);
  ASSERT_EQ(second.size(), data.size() + 16);
  EXPECT_NE(first.left(16), second.left(16));
  EXPECT_EQ(first.mid(16), referenceCtr(data, kNistKey, first.left(16)));
  EXPECT_EQ(crypt.decrypt(first, kNistKey), data);
  EXPECT_EQ(crypt.decrypt(second, kNistKey), data);

  // A wrong key is not detected: garbage of the right length.
  test_support::LogCapture capture;
  const QByteArray garbage = crypt.decrypt(first, QByteArray(32, 'k'));
  EXPECT_EQ(garbage.size(), data.size());
  EXPECT_NE(garbage, data);
  EXPECT_TRUE(capture.isEmpty());
}

// One instance keeps the last key between calls: every call must still use its own key, in
// either direction, and IVs stay distinct across many calls.
TEST(AesCryptTest, EachCallUsesItsOwnKeyAndAFreshIv) {
  const QByteArray other = QByteArray::fromHex(
      "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  AesCrypt crypt;
  // Two and a half blocks, so the last one is partial under each key.
  const QByteArray data = kNistPlaintext.left(40);
  QSet<QByteArray> ivs;
  // The order covers a repeated key, a change, a change back, and a repeat after a change.
  for (const QByteArray &key : {kNistKey, kNistKey, other, kNistKey, other, other}) {
    const QByteArray sealed = crypt.encrypt(data, key);
    ASSERT_EQ(sealed.size(), data.size() + 16);
    EXPECT_EQ(sealed.mid(16), referenceCtr(data, key, sealed.left(16)));
    // Comes between sealing and opening on purpose: when `key` is `other`, the instance has to
    // switch to the NIST key here and back again for the next call.
    EXPECT_EQ(crypt.decrypt(kNistCounter + kNistCiphertext, kNistKey), kNistPlaintext);
    EXPECT_EQ(crypt.decrypt(sealed, key), data);
    ivs.insert(sealed.left(16));
  }
  // A key changed in place is a new key.
  QByteArray changing = other;
  const QByteArray before = crypt.encrypt(data, changing);
  // The first byte goes from 0x00 to 0x78 while the length stays 32, so only a comparison of the
  // contents can tell the two keys apart.
  changing[0] = 'x';
  const QByteArray after = crypt.encrypt(data, changing);
  EXPECT_EQ(after.mid(16), referenceCtr(data, changing, after.left(16)));
  EXPECT_NE(crypt.decrypt(before, changing), data);
  for (int i = 0; i < 300; ++i) {
    ivs.insert(crypt.encrypt(data, kNistKey).left(16));
  }
  // Six IVs from the loop over the keys plus 300 from the last one; those of `before` and `after`
  // are not inserted. The set drops duplicates, so one repeated IV would make it smaller.
  EXPECT_EQ(ivs.size(), 306);
}

TEST(AesCryptTest, FailuresGiveEmptyResultsWithTheirLogLines) {
  // Each row breaks one rule: the sizes sit just beside the limits, 15 bytes against the 16 of an
  // IV, 31 and 33 against the 32 of a key. An IV with nothing after it is no error, only an empty
  // message, so that row expects no critical line.
  const struct {
    const char *name;
    bool encrypt;
    QByteArray data;
    QByteArray key;
    QStringList critical;
  } rows[] = {
      {"encrypt empty", true, QByteArray(), kNistKey, {"Insufficient input data"}},
      {"decrypt empty", false, QByteArray(), kNistKey, {"Insufficient input data"}},
      {"decrypt 15 bytes", false, QByteArray(15, 'x'), kNistKey, {"Insufficient input data"}},
      {"decrypt IV only", false, QByteArray(16, 'x'), kNistKey, {}},
      {"31-byte key", true, "data", QByteArray(31, 'k'), {"Invalid crypt key size."}},
      {"33-byte key", false, QByteArray(20, 'x'), QByteArray(33, 'k'),
       {"Invalid crypt key size."}},
      {"empty key", true, "data", QByteArray(), {"Invalid crypt key size."}},
  };
  AesCrypt crypt;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    test_support::LogCapture capture;
    const QByteArray result =
        row.encrypt ? crypt.encrypt(row.data, row.key) : crypt.decrypt(row.data, row.key);
    EXPECT_TRUE(result.isEmpty());
    // Compares the whole list, so an additional critical message fails the row as much as a
    // missing one.
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.critical);
  }
}

TEST(AesCryptTest, KeysAreRandomAndPaddingChangesNothingInCtr) {
  const QByteArray key = AesCrypt::generateKey();
  EXPECT_EQ(key.size(), 32);
  EXPECT_NE(key, AesCrypt::generateKey());

  AesCrypt crypt;
  EXPECT_TRUE(crypt.setPaddingEnabled(false));
  const QByteArray sealed = crypt.encrypt(kNistPlaintext.left(5), key);
  // 16 bytes of IV and 5 of data; padding to a full block would have made it 32.
  EXPECT_EQ(sealed.size(), 21);
  EXPECT_EQ(crypt.decrypt(sealed, key), kNistPlaintext.left(5));
}

}  // namespace
