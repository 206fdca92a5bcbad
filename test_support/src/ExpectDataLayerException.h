#pragma once

#include <QString>
#include <functional>

namespace test_support {

// Runs `action` and checks that it throws DataLayerException at "<location>:<line>" with
// exactly `message`.
void expectDataLayerException(const std::function<void()> &action, const QString &location,
                              const QString &message);

}  // namespace test_support
