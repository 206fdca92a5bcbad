/*
 * Pins the texts of the SMTP error value: its name, its description, its debug form and its
 * registration with Qt's meta-type system. Log captures around the calls show which of them write
 * to the log and which stay silent. Values outside the enum are covered too, since an error can be
 * built from a bare integer.
 */
#include <gmock/gmock.h>

#include <QMetaType>
#include <QVariant>

#include "LogCapture.h"
#include "SmtpClientError.h"

using test_support::LogCapture;

namespace {

struct Case {
  qint32 value;
  QString name;
  QString description;
};

// The brackets go through the same stream before and after the error, so an operator that left
// automatic spacing switched off would glue the "]" to the name. The trim removes the space QDebug
// adds after the last item.
QString debugText(const SmtpClientError &error) {
  QString text;
  QDebug(&text) << "[" << error << "]";
  return text.trimmed();
}

TEST(SmtpClientErrorTest, NamesAndDescriptionsOfEveryValue) {
  const Case cases[] = {
      {0, "NoError", ""},
      {1, "ConnectionError", "Connection to SMTP server failed"},
      {2, "AuthError", "Authentication to SMTP server failed"},
      {3, "SmtpServerError", "SMTP server internal error occurred"},
      {4, "InconsistentStateError", "Inconsistent state error"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    LogCapture capture;
    const SmtpClientError error(c.value);
    EXPECT_EQ(error.name(), c.name);
    EXPECT_EQ(error.description(), c.description);
    EXPECT_TRUE(capture.isEmpty());
  }
  EXPECT_EQ(SmtpClientError(), SmtpClientError::NoError);
  EXPECT_TRUE(SmtpClientError().description().isEmpty());
}

TEST(SmtpClientErrorTest, ValueOutsideTheEnumHasAnUnknownNameAndAnUnhandledDescription) {
  const Case cases[] = {
      {7, "Unknown(7)", "Unhandled case: 7"},
      {5, "Unknown(5)", "Unhandled case: 5"},
      {-1, "Unknown(-1)", "Unhandled case: -1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    const SmtpClientError error(c.value);
    // The description is read first because it must log nothing; name() then writes one critical
    // message, after which the isEmpty() check could no longer pass.
    LogCapture capture;
    EXPECT_EQ(error.description(), c.description);
    EXPECT_TRUE(capture.isEmpty());
    EXPECT_EQ(error.name(), c.name);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"Unexpected SmtpClientError::m_value: " + QString::number(c.value)});
  }
}

TEST(SmtpClientErrorTest, DebugFormLeavesTheStreamAsItWas) {
  EXPECT_EQ(debugText(SmtpClientError::AuthError), "[ SmtpClientError::AuthError ]");
  EXPECT_EQ(debugText(SmtpClientError(0)), "[ SmtpClientError::NoError ]");
}

TEST(SmtpClientErrorTest, RegisteredByNameWithItsDebugForm) {
  // Has to run before the lookup, as fromName() finds a custom type only once it is registered.
  registerSmtpClientErrorMetaType();
  const QMetaType type = QMetaType::fromName("SmtpClientError");
  ASSERT_TRUE(type.isValid());
  EXPECT_EQ(type, QMetaType::fromType<SmtpClientError>());
  EXPECT_TRUE(type.hasRegisteredDebugStreamOperator());
  QString text;
  QDebug(&text) << QVariant::fromValue(SmtpClientError(SmtpClientError::SmtpServerError));
  EXPECT_THAT(text.toStdString(), testing::HasSubstr("SmtpClientError::SmtpServerError"));
}

}  // namespace
