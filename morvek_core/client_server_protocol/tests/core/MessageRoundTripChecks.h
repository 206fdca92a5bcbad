#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "core/NetworkMessage.h"

// Writes the message plain and with compression allowed, creates it back from each form, and
// clones it: every copy is of the message's class and equal to it, and writes the same body.
template <typename C>
void expectRoundTripsAndClones(const C &message) {
  using client_server_protocol::NetworkMessage;
  SCOPED_TRACE(message.toString().toStdString());
  const QByteArray body = message.toArgs().toByteArray();
  for (const bool isCompressionAllowed : {false, true}) {
    const std::unique_ptr<NetworkMessage> read(
        NetworkMessage::createFromByteArray(message.toByteArray(isCompressionAllowed)));
    const auto *typed = dynamic_cast<const C *>(read.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(*typed, message);
    EXPECT_EQ(typed->toArgs().toByteArray(), body);
  }
  const std::unique_ptr<NetworkMessage> copy(message.clone());
  const auto *typed = dynamic_cast<const C *>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(*typed, message);
}
