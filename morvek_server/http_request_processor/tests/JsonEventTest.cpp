/*
 * Checks how event types turn into names and how an event becomes the JSON text of a frame.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "LogCapture.h"
#include "impl/JsonEvent.h"

namespace {

using http_request_processor_impl::JsonEvent;
using http_request_processor_impl::JsonEventType;

TEST(JsonEventTest, TypesAreNamedAndAnUnlistedValueIsLoggedAndShownAsANumber) {
  // The position is the enum value, so the order matters: 0 must give TextMessagesCreated and 5
  // RoomDeleted.
  const QStringList names{QStringLiteral("TextMessagesCreated"),
                          QStringLiteral("TextMessagesUpdated"),
                          QStringLiteral("TextMessageDeleted"), QStringLiteral("RoomCreated"),
                          QStringLiteral("RoomUpdated"), QStringLiteral("RoomDeleted")};
  for (int value = 0; value < names.size(); ++value) {
    EXPECT_EQ(JsonEventType(JsonEventType::Value(value)).name(), names[value]);
  }
  test_support::LogCapture log;
  EXPECT_EQ(JsonEventType(JsonEventType::Value(9)).name(), QStringLiteral("9"));
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected JsonEventType value: 9")});
}

TEST(JsonEventTest, TheFrameTextIsAnIndentedObjectOfDataAndType) {
  const JsonEvent event(JsonEventType::RoomDeleted, QJsonObject{{QStringLiteral("roomId"), 42}});
  // QJsonObject sorts its keys, which puts "data" before "type"; Qt's indented format adds the
  // four-space steps and the final newline.
  EXPECT_EQ(event.toText(),
            QStringLiteral("{\n    \"data\": {\n        \"roomId\": 42\n    },\n"
                           "    \"type\": \"RoomDeleted\"\n}\n"));
}

}  // namespace
