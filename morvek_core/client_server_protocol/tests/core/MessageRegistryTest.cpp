/*
 * Holds the registry's rows against a golden list, and then the classes the rows name against the
 * rows. The rows are types, visited by forEachMessageTypeRow; registryRows() turns them into plain
 * values for the checks on ids, names and flags, while the checks on classes stay inside the
 * visiting lambda, where the class is still known. Requests and responses are matched by name and
 * by id. Ids outside the registry are tried as well, to see that they are refused.
 */
#include <gmock/gmock.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <memory>

#include "LogCapture.h"
#include "MessageClassChecks.h"
#include "RegistryGolden.h"
#include "SampleMessages.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "core/Request.h"
#include "impl/MessageClassDispatch.h"

// The completeness test: the source's registry against the protocol's, every row naming its
// class, and every message class against the pattern and its pairs.

namespace {

using client_server_protocol::NetworkMessageType;
using namespace client_server_protocol_impl;

// One registry row as run-time values, copied from the constants of its Row type, so that ordinary
// loops can go over the rows.
struct RowFacts {
  int typeId;
  QString name;
  bool isCompressible;
  bool hasSecret;
  bool hasErrorResponse;
  bool isBuilt;
};

QList<RowFacts> registryRows() {
  QList<RowFacts> rows;
  forEachMessageTypeRow([&]<typename Row>() {
    rows.append({Row::kTypeId, QString::fromLatin1(Row::kName.data(), Row::kName.size()),
                 Row::kIsCompressible, Row::kHasSecret, Row::kHasErrorResponse, kIsBuilt<Row>});
  });
  return rows;
}

// The ending that tells a name's kind: "TypingStateBroadcast" gives "Broadcast". The pattern is
// anchored at the end, so a "Request" inside a name does not count, and a name with none of the
// endings gives an empty string.
QString kindOf(const QString &name) {
  static const QRegularExpression kind(
      QStringLiteral("(Request|Response|Event|Broadcast|Command)$"));
  return kind.match(name).captured(1);
}

QString stemOf(const QString &name) { return name.left(name.size() - kindOf(name).size()); }

template <std::size_t N>
QSet<int> setOf(const qint16 (&ids)[N]) {
  return QSet<int>(std::begin(ids), std::end(ids));
}

TEST(MessageRegistryTest, RowsAreTheProtocolsTypesWithTheirColumns) {
  QMap<int, QString> golden;
  for (const auto &row : registry_golden::kTypeNames) {
    golden.insert(row.id, QString::fromLatin1(row.name));
  }
  QMap<int, QString> source;
  QSet<int> neverCompressed;
  QSet<int> withSecret;
  QSet<int> withErrorResponse;
  for (const RowFacts &row : registryRows()) {
    // Checked before the insert, since QMap::insert replaces the value of a key it already has and
    // a duplicate id would go unseen.
    EXPECT_FALSE(source.contains(row.typeId)) << row.typeId;
    source.insert(row.typeId, row.name);
    if (!row.isCompressible) {
      neverCompressed.insert(row.typeId);
    }
    if (row.hasSecret) {
      withSecret.insert(row.typeId);
    }
    if (row.hasErrorResponse) {
      withErrorResponse.insert(row.typeId);
    }
    // The columns that NetworkMessageType answers from come from the same rows.
    const NetworkMessageType type = NetworkMessageType::fromInt(row.typeId);
    EXPECT_EQ(type.name(), row.name);
    EXPECT_EQ(type.isCompressible(), row.isCompressible);
    EXPECT_EQ(type.hasSecret(), row.hasSecret);
  }
  EXPECT_EQ(source, golden);
  EXPECT_EQ(neverCompressed, setOf(registry_golden::kNeverCompressed));
  EXPECT_EQ(withSecret, setOf(registry_golden::kWithSecret));
  EXPECT_EQ(withErrorResponse, setOf(registry_golden::kWithErrorResponse));
  EXPECT_EQ(withErrorResponse.size(), 59);
}

TEST(MessageRegistryTest, EveryRequestHasItsResponseAndEveryResponseItsRequest) {
  QMap<int, QString> names;
  QMap<QString, int> kinds;
  for (const RowFacts &row : registryRows()) {
    names.insert(row.typeId, row.name);
    // A missing key starts at 0. A name without a known ending would be counted under the empty
    // string and fail the comparison below.
    ++kinds[kindOf(row.name)];
  }
  EXPECT_EQ(
      kinds,
      (QMap<QString, int>{
          {"Request", 135}, {"Response", 135}, {"Event", 43}, {"Broadcast", 3}, {"Command", 4}}));
  QSet<int> answered;
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (kindOf(it.value()) != QLatin1StringView("Request")) {
      continue;
    }
    SCOPED_TRACE(it.value().toStdString());
    const int responseId = responseTypeIdOf(it.key());
    // A response has the id after its request's, except that request 78 is answered by type 6.
    EXPECT_EQ(responseId, it.key() == 78 ? 6 : it.key() + 1);
    // value() gives an empty string for an id with no row, so a response that is missing fails
    // here.
    EXPECT_EQ(names.value(responseId), stemOf(it.value()) + QStringLiteral("Response"));
    answered.insert(responseId);
  }
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (kindOf(it.value()) == QLatin1StringView("Response")) {
      EXPECT_TRUE(answered.contains(it.key())) << it.value().toStdString();
    }
  }
}

TEST(MessageRegistryTest, DispatchJumpsToTheRowOfTheId) {
  // The fallback value lies outside the 16-bit range, so it cannot be mistaken for a row's id.
  const auto rowId = [](int typeId) {
    return dispatchOnMessageType(
        typeId, []<typename Row>() { return int(Row::kTypeId); }, [] { return -100000; });
  };
  for (const auto &row : registry_golden::kTypeNames) {
    EXPECT_EQ(rowId(row.id), row.id);
  }
  // 65537 has the same low 16 bits as 1, so it would be taken for 1 if dispatch cut its argument
  // to 16 bits.
  for (const int other : {0, 32512, 5, -1, 426, 65536 + 1}) {
    EXPECT_EQ(rowId(other), -100000) << other;
  }
}

TEST(MessageRegistryTest, EveryClassThatARowNamesFollowsThePatternAndPairs) {
  int built = 0;
  forEachMessageTypeRow([&]<typename Row>() {
    // Row::MessageClass is used only in this branch; for a row that is not built the branch is not
    // instantiated.
    if constexpr (kIsBuilt<Row>) {
      ++built;
      expectFollowsThePattern<typename Row::MessageClass>(Row::kTypeId, Row::kName,
                                                          Row::kHasSecret);
      if constexpr (Row::kHasErrorResponse) {
        using ErrorResponse = ErrorResponseClassOf<Row>;
        if constexpr (!std::is_same_v<ErrorResponse, client_server_protocol::NotBuilt>) {
          EXPECT_EQ(ErrorResponse().type().toInt(), responseTypeIdOf(Row::kTypeId)) << Row::kName;
        }
      }
    }
  });
  // The samples keep the checks honest about the pattern itself.
  RecordProperty("builtClasses", built);
  expectFollowsThePattern<sample_messages::FooRequest>(182, "FooRequest", false);
  expectFollowsThePattern<sample_messages::FooResponse>(183, "FooResponse", false);
  expectFollowsThePattern<sample_messages::FooEvent>(69, "FooEvent", false);
  expectFollowsThePattern<sample_messages::SecretFooRequest>(7, "SecretFooRequest", true);
}

TEST(MessageRegistryTest, EveryIdHasItsClassAndExactlyTheListedRequestsHaveErrorResponses) {
  using client_server_protocol::NetworkMessage;
  using client_server_protocol::Request;
  using client_server_protocol::ResponseError;
  QSet<int> notBuilt;
  QSet<int> answeredWithError;
  int requests = 0;
  forEachMessageTypeRow([&]<typename Row>() {
    if constexpr (!kIsBuilt<Row>) {
      notBuilt.insert(Row::kTypeId);
    } else {
      using C = typename Row::MessageClass;
      const C null;
      // Creation from bytes and copies reach the class through the type id alone.
      const std::unique_ptr<NetworkMessage> copy(static_cast<const NetworkMessage &>(null).clone());
      // A failed ASSERT returns from the lambda only, so the remaining rows are still visited.
      ASSERT_NE(copy, nullptr) << Row::kName;
      EXPECT_EQ(copy->type().toInt(), Row::kTypeId);
      if constexpr (std::is_base_of_v<Request, C>) {
        ++requests;
        const auto response =
            NetworkMessage::createErrorResponse(null, ResponseError(QStringLiteral("refused")));
        // Null is a regular answer here: it marks a request without an error response, and the set
        // of the others is compared with the golden list below.
        if (response != nullptr) {
          answeredWithError.insert(Row::kTypeId);
        }
      }
    }
  });
  QStringList missing;
  for (const int id : notBuilt) {
    missing.append(QString::number(id));
  }
  EXPECT_TRUE(notBuilt.isEmpty()) << "rows without a class: " << missing.join(u',').toStdString();
  EXPECT_EQ(answeredWithError, setOf(registry_golden::kWithErrorResponse));
  EXPECT_GT(requests, answeredWithError.size());

  // Nothing outside the registry is created or copied.
  test_support::LogCapture capture;
  for (const int other : {0, 5, 426, 32511, 32512, 65535}) {
    QByteArray bytes(2, '\0');
    // Low byte first, as in the byte form of a message: 426 becomes aa 01, and 32512 becomes 00
    // 7f, the mark with no type id after it.
    bytes[0] = char(other & 0xff);
    bytes[1] = char((other >> 8) & 0xff);
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(bytes));
    EXPECT_EQ(read, nullptr) << other;
  }
}

}  // namespace
