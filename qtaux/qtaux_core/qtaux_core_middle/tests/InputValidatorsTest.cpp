/*
 * Runs validators for user names, passwords, host names, ports and email addresses over tables of
 * inputs and compares validity, returned text, message and colour. A row holds a factory, and
 * check() builds a new validator from it, validates once and also demands an empty log. The
 * messages depend on a language setting shared by the whole process, so a test that needs another
 * language sets it before validating, and the fixture puts English back afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AbstractInputValidator.h"
#include "EmailAddressInputValidator.h"
#include "HostNameInputValidator.h"
#include "LocalizedText.h"
#include "LogCapture.h"
#include "PasswordInputValidator.h"
#include "PortNumberInputValidator.h"
#include "UserNameInputValidator.h"

namespace {

using Factory = std::function<std::unique_ptr<AbstractInputValidator>()>;

// Captures the arguments by copy and builds a new validator at each call, so no state passes from
// one row to the next. A nullptr argument keeps its own type through the deduction and still
// converts to a pointer parameter.
template <typename T, typename... Args>
Factory make(Args... args) {
  return [=] { return std::make_unique<T>(args...); };
}

const Factory userName = make<UserNameInputValidator>();
// With 1 the validator refuses characters such as a space or "ö" and reports the strength of a
// valid password. With 0, as in the next factory, "pass word" is valid and has no message, but the
// length limits still hold.
const Factory strictPassword = make<PasswordInputValidator>(1, nullptr);
const Factory loosePassword = make<PasswordInputValidator>(0, nullptr);
const Factory hostName = make<HostNameInputValidator>(nullptr);
const Factory port = make<PortNumberInputValidator>(nullptr);
const Factory email = make<EmailAddressInputValidator>(nullptr);

// One input with its expected result. The text is what the validator hands back, which can differ
// from the input where characters are dropped or lower-cased. The colour defaults to red even for
// valid rows, as only a strength rating changes it; validity has to be read from isValid().
struct Case {
  const char *label;
  Factory validator;
  QString input;
  bool valid;
  QString text;
  QString message;
  QString color = "#ff0000";
};

class InputValidatorsTest : public testing::Test {
 protected:
  // Runs after a failed assertion too, so a test in another language cannot upset later ones that
  // expect English.
  void TearDown() override { LocalizedText::setCurrentLanguage(TextLanguage::English); }

  static void check(const Case &row) {
    SCOPED_TRACE(row.label);
    // Captures from before the validator is built: refusing bad input is a normal result and must
    // log nothing.
    test_support::LogCapture capture;
    // The temporary validator is destroyed at the end of this statement, so the result is read
    // after its validator is gone.
    const InputValidationResult result = row.validator()->validate(row.input);
    EXPECT_EQ(result.isValid(), row.valid);
    EXPECT_EQ(result.text(), row.text);
    EXPECT_EQ(result.message(), row.message);
    EXPECT_EQ(result.color(), row.color);
    EXPECT_TRUE(capture.isEmpty());
  }
};

// Shows that lengths are counted in units and not in visible characters: 127 letters plus this one
// make 129, over the limit of 128.
const QString emoji = QString::fromUtf8("😀");  // two UTF-16 units

TEST_F(InputValidatorsTest, EnglishMessages) {
  // An empty input gets this message from all the validators in the table but the email one. The
  // number is simply inserted, so the wording stays plural for 1.
  const QString tooShort = "Must be at least 1 characters";
  // User names are checked for length first: 129 capitals come back unchanged, while 128 units or
  // fewer are lower-cased. Characters outside the printable range, and spaces, are dropped from
  // the returned text, yet the result stays invalid: "al ice" gives "alice" and this message.
  const QString nonPrintable = "Use ASCII printable characters only";
  // Passwords come back exactly as typed, even when refused, unlike user and host names.
  const QString passwordCharacter = "Use Latin letters, numbers, and special characters";
  // Letters beyond ASCII are accepted and lower-cased, as in "BÜCHER.de", whereas "€" and
  // surrogates are dropped. A colon passes, so a port may follow the name.
  const QString hostCharacter = "Use only letters, numbers, dashes and dots in the host name";
  // A run of dots shrinks to one, and this message wins over the one for a leading dot: "..a"
  // gives ".a" and reports the run, although the returned text still begins with a dot.
  const QString dots = "Multiple consecutive dots are not allowed in the host name";
  // The length rule comes before the range, so "123456" is called too long rather than out of
  // range. Letters are dropped and reported as such even when nothing remains: "ab" gives an empty
  // text but not the message for short input. Leading zeros are kept, "0080" staying as typed.
  const QString portRange = "The port number must be between 1 and 65535";
  const QString badEmail = "Invalid email address format";

  // Rows sit close to both sides of a limit where there is one, such as 128 and 129 units or ports
  // 65535 and 65536.
  const Case rows[] = {
      {"user: empty", userName, "", false, "", tooShort},
      {"user: 129 units", userName, QString(129, 'A'), false, QString(129, 'A'),
       "Must be max 128 characters long"},
      {"user: 128 units", userName, QString(128, 'a'), true, QString(128, 'a'), ""},
      {"user: capitals", userName, "Alice.Smith", true, "alice.smith", ""},
      {"user: inner space", userName, "al ice", false, "alice", nonPrintable},
      {"user: several bad", userName, QString::fromUtf8("a b\tcé") + emoji, false, "abc",
       nonPrintable},
      {"user: punctuation", userName, "~!{}", true, "~!{}", ""},
      {"user: length in units", userName, QString(127, 'a') + emoji, false,
       QString(127, 'a') + emoji, "Must be max 128 characters long"},

      {"password: empty", strictPassword, "", false, "", tooShort},
      {"password: 129 units", strictPassword, QString(129, 'x'), false, QString(129, 'x'),
       "Must be max 128 characters long"},
      {"password: space, strict", strictPassword, "pass word", false, "pass word",
       passwordCharacter},
      {"password: beyond ASCII", strictPassword, QString::fromUtf8("passwört"), false,
       QString::fromUtf8("passwört"), passwordCharacter},
      {"password: short", strictPassword, "abc", true, "abc", "Strength: Very weak", "#ff8000"},
      {"password: strong", strictPassword, "Ab1!Cd2@Ef3", true, "Ab1!Cd2@Ef3",
       "Strength: Strong", "#a8f000"},
      {"password: space, loose", loosePassword, "pass word", true, "pass word", ""},
      {"password: empty, loose", loosePassword, "", false, "", tooShort},

      {"host: empty", hostName, "", false, "", tooShort},
      {"host: 254 units", hostName, QString(254, 'a'), false, QString(254, 'a'),
       "Must be max 253 characters long"},
      {"host: mixed case", hostName, "Mail.Example.COM", true, "mail.example.com", ""},
      {"host: two dots", hostName, "a..b", false, "a.b", dots},
      {"host: three dots", hostName, "a...b", false, "a.b", dots},
      {"host: leading dot", hostName, ".example", false, ".example",
       "Dots at the beginning of the host name are not allowed"},
      {"host: trailing dot", hostName, "example.", false, "example.",
       "Dots at the end of the host name are not allowed"},
      {"host: dots first met", hostName, "..a", false, ".a", dots},
      {"host: with port", hostName, "Host-1.example:8080", true, "host-1.example:8080", ""},
      {"host: underscore", hostName, "my_host", false, "myhost", hostCharacter},
      {"host: letters beyond ASCII", hostName, QString::fromUtf8("BÜCHER.de"), true,
       QString::fromUtf8("bücher.de"), ""},
      {"host: symbol beyond ASCII", hostName, QString::fromUtf8("ex€"), false, "ex",
       hostCharacter},
      {"host: surrogates", hostName, "a" + emoji, false, "a", hostCharacter},

      {"port: empty", port, "", false, "", tooShort},
      {"port: zero", port, "0", false, "0", portRange},
      {"port: too big", port, "65536", false, "65536", portRange},
      {"port: highest", port, "65535", true, "65535", ""},
      {"port: leading zeros", port, "0080", true, "0080", ""},
      {"port: trailing letter", port, "80a", false, "80", "Use numbers only"},
      {"port: letters only", port, "ab", false, "", "Use numbers only"},
      {"port: six digits", port, "123456", false, "123456", "Must be max 5 characters long"},

      {"email: empty", email, "", false, "", badEmail},
      {"email: full", email, "first.last+tag@mail.example.com", true,
       "first.last+tag@mail.example.com", ""},
      {"email: hyphens inside", email, "a_b-c@ex--ample.co", true, "a_b-c@ex--ample.co", ""},
      {"email: no dot", email, "a@example", false, "a@example", badEmail},
      {"email: two dots", email, "a..b@example.com", false, "a..b@example.com", badEmail},
      {"email: leading dot", email, ".a@example.com", false, ".a@example.com", badEmail},
      {"email: label hyphen first", email, "a@-example.com", false, "a@-example.com",
       badEmail},
      {"email: label hyphen last", email, "a@example-.com", false, "a@example-.com",
       badEmail},
      {"email: one-letter label", email, "a@example.c", false, "a@example.c", badEmail},
      {"email: trailing line feed", email, "a@example.com\n", false, "a@example.com\n",
       badEmail},
      {"email: trailing CR", email, "a@example.com\r", false, "a@example.com\r", badEmail},
      {"email: inner CR LF", email, "a@example.com\r\nRCPT TO:<b@example.com>", false,
       "a@example.com\r\nRCPT TO:<b@example.com>", badEmail},
  };
  for (const Case &row : rows) {
    check(row);
  }
}

// Repeats a selection of the rows in two languages. Validity, returned text and colour follow the
// same rules as in English; only the messages are translated, with the numbers filled in.
TEST_F(InputValidatorsTest, GermanAndChineseMessages) {
  LocalizedText::setCurrentLanguage(TextLanguage::German);
  const Case germanRows[] = {
      {"user: empty", userName, "", false, "", "Muss mindestens 1 Zeichen enthalten"},
      {"user: space", userName, "a b", false, "ab", "Verwenden Sie nur druckbare ASCII-Zeichen"},
      {"password: short", strictPassword, "abc", true, "abc",
       QString::fromUtf8("Stärke: Sehr schwach"), "#ff8000"},
      {"host: trailing dot", hostName, "a.", false, "a.",
       "Punkte am Ende des Hostnamens sind nicht erlaubt"},
      {"port: range", port, "0", false, "0", "Die Portnummer muss zwischen 1 und 65535 liegen"},
      {"email", email, "x", false, "x", QString::fromUtf8("Ungültiges E-Mail-Format")},
  };
  for (const Case &row : germanRows) {
    check(row);
  }
  EXPECT_EQ(UserNameInputValidator().description(),
            "Der Benutzername muss eindeutig sein, 1 bis 128 Zeichen lang und darf nur "
            "druckbare ASCII-Zeichen enthalten");

  LocalizedText::setCurrentLanguage(TextLanguage::Chinese);
  const Case chineseRows[] = {
      {"user: 129 units", userName, QString(129, 'a'), false, QString(129, 'a'),
       QString::fromUtf8("最多包含128个字符")},
      {"password: space", strictPassword, "a b", false, "a b",
       QString::fromUtf8("使用拉丁字母、数字和特殊字符")},
      {"password: strong", strictPassword, "Ab1!Cd2@Ef3#", true, "Ab1!Cd2@Ef3#",
       QString::fromUtf8("强度: 非常强"), "#00e000"},
      {"host: two dots", hostName, "a..b", false, "a.b",
       QString::fromUtf8("主机名中不允许出现多个连续的点")},
      {"port: letter", port, "8x", false, "8", QString::fromUtf8("仅使用数字")},
  };
  for (const Case &row : chineseRows) {
    check(row);
  }
  // This validator has no description of its own wording, so the general length sentence appears
  // with its limits 1 and 5.
  EXPECT_EQ(PortNumberInputValidator().description(),
            QString::fromUtf8("字段长度必须介于 1 到 5 个字符之间"));
}

// The expected texts hold a curly apostrophe, an en dash and Cyrillic letters, which a wrong
// decoding or a plain ASCII substitute would change.
TEST_F(InputValidatorsTest, TypographicCharactersSurvive) {
  LocalizedText::setCurrentLanguage(TextLanguage::French);
  EXPECT_EQ(HostNameInputValidator().validate(".a").message(),
            QString::fromUtf8("Les points au début du nom d’hôte ne sont pas autorisés"));
  LocalizedText::setCurrentLanguage(TextLanguage::Hungarian);
  EXPECT_EQ(UserNameInputValidator().description(),
            QString::fromUtf8("A felhasználónévnek egyedinek kell lennie, 1–128 karakter "
                              "hosszúságú, és csak nyomtatható ASCII karaktereket tartalmazhat"));
  LocalizedText::setCurrentLanguage(TextLanguage::Ukrainian);
  EXPECT_EQ(UserNameInputValidator().validate("").message(),
            QString::fromUtf8("Має бути не менше 1 символів"));
}

// Host, port and email share the general sentence and differ only in the limits; user name and
// password have their own. The email text gives a minimum of 1, though an empty address is
// answered with the format message.
TEST_F(InputValidatorsTest, Descriptions) {
  EXPECT_EQ(AbstractInputValidator(2, 9).description(),
            "Field must be between 2 and 9 characters long");
  EXPECT_EQ(HostNameInputValidator().description(),
            "Field must be between 1 and 253 characters long");
  EXPECT_EQ(PortNumberInputValidator().description(),
            "Field must be between 1 and 5 characters long");
  EXPECT_EQ(EmailAddressInputValidator().description(),
            "Field must be between 1 and 253 characters long");
  EXPECT_EQ(UserNameInputValidator().description(),
            "The username must be unique, 1 to 128 characters long, and contain only printable "
            "ASCII characters");
  EXPECT_EQ(PasswordInputValidator(0).description(),
            "Password must be between 1 and 128 characters long. It should contain a mix of "
            "upper and lower case Latin letters, numbers, and special characters.");
}

TEST_F(InputValidatorsTest, BaseValidatorAppliesTheLengthRuleOnly) {
  // Both limits are inclusive. " B " has three units and passes with its blanks and capital
  // intact, so trimming and lower-casing are not part of the base rule.
  const AbstractInputValidator validator(2, 3);
  EXPECT_EQ(validator.validate("a").message(), "Must be at least 2 characters");
  EXPECT_EQ(validator.validate("abcd").message(), "Must be max 3 characters long");
  const InputValidationResult valid = validator.validate(" B ");
  EXPECT_TRUE(valid.isValid());
  EXPECT_EQ(valid.text(), " B ");
  EXPECT_TRUE(valid.message().isEmpty());
  EXPECT_EQ(valid.color(), "#ff0000");
}

}  // namespace
