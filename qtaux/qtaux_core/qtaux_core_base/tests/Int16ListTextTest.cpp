/*
 * Checks that int16ListToString adds a named field to a ToStringBuilder, with commas but no spaces
 * between the values, and that an empty list still shows as {}.
 */
#include <gtest/gtest.h>

#include "Int16ListText.h"
#include "ToStringBuilder.h"

namespace {

TEST(Int16ListTextTest, ValuesInDecimalBetweenBraces) {
  ToStringBuilder builder(QStringLiteral("HandshakeRequest"));
  int16ListToString(builder, QStringLiteral("m_types"), {1, -32768, 32512});
  int16ListToString(builder, QStringLiteral("m_empty"), {});
  EXPECT_EQ(builder.toString(),
            QStringLiteral("HandshakeRequest[m_types={1,-32768,32512}, m_empty={}]"));
}

}  // namespace
