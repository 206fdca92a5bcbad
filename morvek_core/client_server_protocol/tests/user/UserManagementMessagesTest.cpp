/*
 * Checks how the user management messages are written, read back, printed and refused. Small
 * builders make profiles, users and import entries, the tests put them into messages, and bodies
 * held in an ArgList go through a class's static fromArgs. A body that cannot be read gives the
 * null message and a "Wrong args" log line, while a few items are tolerated and fall back to a
 * default value. A LogCapture has to be alive before the calls whose log lines a test wants to
 * see. Messages that carry passwords get an extra check, since neither their text form nor their
 * log line may show one.
 */
#include <gmock/gmock.h>

#include <QRandomGenerator>

#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"
#include "core/NetworkMessage.h"
#include "impl/UserSerializer.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"
#include "user/search/SearchUserRequest.h"
#include "user/search/SearchUserResponse.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserAdminRoleResponse.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserProfileFieldsResponse.h"
#include "user/update/SetUserStatusRequest.h"
#include "user/update/SetUserStatusResponse.h"

namespace {

using namespace client_server_protocol;
using client_server_protocol_impl::UserSerializer;
using test_support::LogCapture;

// Gives a profile with just these two fields assigned; the other fields keep what the
// UserProperties constructor gives them.
UserProperties profile(const QString &firstName) {
  UserProperties properties;
  properties.m_firstName = firstName;
  properties.m_isUserForcedToChangeItsPassword = true;
  return properties;
}

// The user form carries no password hash, so these users read back equal.
User user(qint64 userId, const QString &userName) {
  // The user name doubles as the first name in the profile, so users with different names also
  // differ in their profiles. The last two numbers differ by one, which lets a comparison that
  // covers both notice a reader that swaps them.
  return User(userId, userName, QString(), UserStatus::Active, false, profile(userName),
              1700000000000, 1700000000001);
}

// Builds an import entry whose neighbouring values of the same kind differ: the flags are false
// and true, the lists {3, 5} and {5}. A reader that mixes up two of them therefore gives an
// unequal entry.
UserToImport userToImport(const QString &userName, const QString &password) {
  return UserToImport{false, userName,          password, UserStatus::Suspended,
                      true,  profile(userName), {3, 5},   {5}};
}

// Joins "pw-" with a random 64-bit number in hexadecimal without leading zeros, so the length
// varies from 4 to 19 characters. Tests have to take the length from the value instead of writing
// it down.
QString randomPassword() {
  return QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
}

// Sends one or more filled messages of each class through expectRoundTripsAndClones. Request ids
// run from 1 to 10, and a request shares its id with its response, which makes a failing pair easy
// to find.
TEST(UserManagementMessagesTest, EveryClassRoundTripsAndClones) {
  // An error built from a text alone counts as an error with code 1, as the printed form in
  // TextsOfTheOtherClasses shows. A default ResponseError() has code 0 and an empty text.
  const ResponseError refused(QStringLiteral("Cannot create user"));
  expectRoundTripsAndClones(CreateUserRequest(1, "bob", "secret", profile("Bob")));
  expectRoundTripsAndClones(CreateUserResponse(1, ResponseError(), user(12, "bob")));
  // A refused creation has no user to report, so a default User fills the item and has to survive
  // the trip as well.
  expectRoundTripsAndClones(CreateUserResponse(1, refused, User()));
  expectRoundTripsAndClones(UsersByUserIdsRequest(2, {3, 1, 2}));
  // The users are given as 3 and then 1, out of id order, because a UserSet holds them sorted by
  // id. The trip must work whatever order the caller used.
  expectRoundTripsAndClones(UsersByUserIdsResponse(2, UserSet({user(3, "c"), user(1, "a")})));
  expectRoundTripsAndClones(SetUserNameRequest(3, 12, "robert"));
  expectRoundTripsAndClones(SetUserNameResponse(3, refused, 12));
  expectRoundTripsAndClones(SetUserPasswordRequest(4, 12, "old", "new"));
  expectRoundTripsAndClones(SetUserPasswordResponse(4, refused, 12));
  expectRoundTripsAndClones(SetUserProfileFieldsRequest(5, 12, profile("Rob")));
  expectRoundTripsAndClones(SetUserProfileFieldsResponse(5, refused));
  expectRoundTripsAndClones(SetUserAdminRoleRequest(6, 12, true));
  expectRoundTripsAndClones(SetUserAdminRoleResponse(6, refused));
  expectRoundTripsAndClones(SetUserStatusRequest(7, 12, UserStatus::DeletionInProgress));
  expectRoundTripsAndClones(SetUserStatusResponse(7, refused));
  expectRoundTripsAndClones(SearchUserRequest(8, "ro"));
  // The default User at the end checks that an entry without real data is kept in the list and not
  // dropped or taken for a failure.
  expectRoundTripsAndClones(SearchUserResponse(8, {user(12, "rob"), user(4, "ron"), User()}));
  expectRoundTripsAndClones(ForceUserToChangeItsPasswordRequest(9, 12));
  expectRoundTripsAndClones(ForceUserToChangeItsPasswordResponse(
      9, ResponseError(), 12, "0123456789abcdef0123456789abcdef"));
  // The default entry stands between two filled ones, so a reader that loses its place on the
  // empty entry would also spoil "ben" after it.
  expectRoundTripsAndClones(
      ImportUsersRequest(10, {userToImport("ann", "a"), UserToImport(), userToImport("ben", "b")}));
  expectRoundTripsAndClones(ImportUsersResponse(10, refused));
}

// Feeds damaged bodies to the fromArgs of each class and checks three things per body: whether the
// null message comes back, which lines are logged, and which function they name. Most bodies are a
// valid message with a spoiled last item; the others are put together by hand for one particular
// fault.
TEST(UserManagementMessagesTest, BodiesThatDoNotRead) {
  // Starts from the items a valid message writes, so that the fault is confined to the end of the
  // body and the items before it still read.
  const auto mistyped = [](const NetworkMessage &message) {
    return withMistypedLast(message.toArgs());
  };
  const ArgList createArgs = mistyped(CreateUserRequest(1, "bob", "pw", UserProperties()));
  const ArgList createdArgs = mistyped(CreateUserResponse(1, ResponseError(), User()));
  const ArgList byIdsArgs = mistyped(UsersByUserIdsRequest(2, {1}));
  const ArgList usersArgs = mistyped(UsersByUserIdsResponse(2, UserSet()));
  const ArgList nameArgs = mistyped(SetUserNameRequest(3, 12, "robert"));
  const ArgList nameResponseArgs = mistyped(SetUserNameResponse(3, ResponseError(), 12));
  const ArgList passwordArgs = mistyped(SetUserPasswordRequest(4, 12, "old", "new"));
  const ArgList passwordResponseArgs = mistyped(SetUserPasswordResponse(4, ResponseError(), 12));
  const ArgList profileArgs = mistyped(SetUserProfileFieldsRequest(5, 12, UserProperties()));
  const ArgList profileResponseArgs = mistyped(SetUserProfileFieldsResponse(5, ResponseError()));
  const ArgList adminArgs = mistyped(SetUserAdminRoleRequest(6, 12, true));
  const ArgList adminResponseArgs = mistyped(SetUserAdminRoleResponse(6, ResponseError()));
  const ArgList statusArgs = mistyped(SetUserStatusRequest(7, 12, UserStatus::Active));
  const ArgList statusResponseArgs = mistyped(SetUserStatusResponse(7, ResponseError()));
  const ArgList searchArgs = mistyped(SearchUserRequest(8, "ro"));
  const ArgList foundArgs = mistyped(SearchUserResponse(8, {}));
  const ArgList forceArgs = mistyped(ForceUserToChangeItsPasswordRequest(9, 12));
  const ArgList forcedArgs =
      mistyped(ForceUserToChangeItsPasswordResponse(9, ResponseError(), 12, "pw"));
  const ArgList importArgs = mistyped(ImportUsersRequest(10, {}));
  const ArgList importedArgs = mistyped(ImportUsersResponse(10, ResponseError()));

  // A creation request has four items: request id, name, password, profile. Dropping the last
  // leaves a body that must still read, with a default profile in place of the missing one.
  ArgList threeItems = CreateUserRequest(1, "bob", "pw", UserProperties()).toArgs();
  threeItems.removeLast();
  // Request id and name alone are too few. Unlike the profile, the password is required, so this
  // body gives the null message.
  ArgList nameOnly;
  nameOnly.addInt32(1);
  nameOnly.addString(QStringLiteral("bob"));
  // The item types are all right here and just the status code 7 is unknown. That is not a read
  // failure: the request is kept, one line is logged and the status becomes Suspended.
  ArgList statusSeven;
  statusSeven.addInt32(7);
  statusSeven.addInt64(12);
  statusSeven.addInt8(7);
  // The profile item has the right type, a byte array, but its bytes are no readable profile. The
  // request is still accepted without a log line, while a profile item of the wrong type makes the
  // same request null.
  ArgList unreadableProfile = SetUserProfileFieldsRequest(5, 12, UserProperties()).toArgs();
  unreadableProfile.removeLast();
  unreadableProfile.addByteArray(QByteArray::fromHex("ff00"));
  // A user form of one item: the reader fails on the name at index 1.
  ArgList oneItemUser;
  // This lone item is the user id, at index 0. The nested form is a valid ArgList, so the failure
  // comes from the missing name and not from parsing the bytes.
  oneItemUser.addInt64(12);
  // The created user travels as a byte array that holds an ArgList of its own. Replacing that last
  // item keeps the outer body well formed and moves the fault one level down, which is why two log
  // lines are expected: one for the nested form and one for the message.
  ArgList shortUser = CreateUserResponse(1, ResponseError(), User()).toArgs();
  shortUser.removeLast();
  shortUser.addByteArray(oneItemUser.toByteArray());
  // A single ff byte does not parse as an ArgList. The outer item still has the expected type, so
  // the failure appears when the nested list is opened.
  ArgList brokenUsers = UsersByUserIdsResponse(2, UserSet()).toArgs();
  brokenUsers.removeLast();
  brokenUsers.addByteArray(QByteArray::fromHex("ff"));
  ArgList brokenFound = SearchUserResponse(8, {}).toArgs();
  brokenFound.removeLast();
  brokenFound.addByteArray(QByteArray::fromHex("ff"));
  // Uses the same unreadable byte as the two lists above, but here a single log line is expected,
  // the one of the message itself.
  ArgList brokenImport = ImportUsersRequest(10, {}).toArgs();
  brokenImport.removeLast();
  brokenImport.addByteArray(QByteArray::fromHex("ff"));

  // This text is expected in quotes, as is the one about index 1, while "Unexpected intValue: 7"
  // is expected without them. The comparison is with the logged text as it stands, so the two
  // styles must not be mixed.
  const QString cannotParse = quoted(QStringLiteral("Cannot create ArgList from QByteArray"));
  // A row holds a name for the trace, the reader, the body, whether the result must be null, the
  // expected log texts in order, and the function the failure is logged from. Rows that read
  // successfully have nullptr for the function. The extra true given to wrongArgsLine marks the
  // four classes whose bodies can hold passwords: creation, password change, forced change and
  // import. A new class with a password in its body needs it too.
  expectReadCases({
      // The profile item is tolerated whatever it holds.
      {"create request, mistyped profile",
       readerOf<CreateUserRequest>(),
       createArgs,
       false,
       {},
       nullptr},
      {"create request, three items",
       readerOf<CreateUserRequest>(),
       threeItems,
       false,
       {},
       nullptr},
      {"create request, no password",
       readerOf<CreateUserRequest>(),
       nameOnly,
       true,
       {wrongArgsLine(nameOnly, true)},
       "CreateUserRequest::fromArgs"},
      {"create response",
       readerOf<CreateUserResponse>(),
       createdArgs,
       true,
       {wrongArgsLine(createdArgs)},
       "CreateUserResponse::fromArgs"},
      {"create response, short user",
       readerOf<CreateUserResponse>(),
       shortUser,
       true,
       {quoted("Cannot read QString by index 1"), wrongArgsLine(shortUser)},
       "CreateUserResponse::fromArgs"},
      {"by ids request",
       readerOf<UsersByUserIdsRequest>(),
       byIdsArgs,
       true,
       {wrongArgsLine(byIdsArgs)},
       "UsersByUserIdsRequest::fromArgs"},
      {"by ids response",
       readerOf<UsersByUserIdsResponse>(),
       usersArgs,
       true,
       {wrongArgsLine(usersArgs)},
       "UsersByUserIdsResponse::fromArgs"},
      {"by ids response, unreadable list",
       readerOf<UsersByUserIdsResponse>(),
       brokenUsers,
       true,
       {cannotParse, wrongArgsLine(brokenUsers)},
       "UsersByUserIdsResponse::fromArgs"},
      {"name request",
       readerOf<SetUserNameRequest>(),
       nameArgs,
       true,
       {wrongArgsLine(nameArgs)},
       "SetUserNameRequest::fromArgs"},
      {"name response",
       readerOf<SetUserNameResponse>(),
       nameResponseArgs,
       true,
       {wrongArgsLine(nameResponseArgs)},
       "SetUserNameResponse::fromArgs"},
      {"password request",
       readerOf<SetUserPasswordRequest>(),
       passwordArgs,
       true,
       {wrongArgsLine(passwordArgs, true)},
       "SetUserPasswordRequest::fromArgs"},
      {"password response",
       readerOf<SetUserPasswordResponse>(),
       passwordResponseArgs,
       true,
       {wrongArgsLine(passwordResponseArgs)},
       "SetUserPasswordResponse::fromArgs"},
      {"profile request",
       readerOf<SetUserProfileFieldsRequest>(),
       profileArgs,
       true,
       {wrongArgsLine(profileArgs)},
       "SetUserProfileFieldsRequest::fromArgs"},
      {"profile request, unreadable profile",
       readerOf<SetUserProfileFieldsRequest>(),
       unreadableProfile,
       false,
       {},
       nullptr},
      {"profile response",
       readerOf<SetUserProfileFieldsResponse>(),
       profileResponseArgs,
       true,
       {wrongArgsLine(profileResponseArgs)},
       "SetUserProfileFieldsResponse::fromArgs"},
      {"admin request",
       readerOf<SetUserAdminRoleRequest>(),
       adminArgs,
       true,
       {wrongArgsLine(adminArgs)},
       "SetUserAdminRoleRequest::fromArgs"},
      {"admin response",
       readerOf<SetUserAdminRoleResponse>(),
       adminResponseArgs,
       true,
       {wrongArgsLine(adminResponseArgs)},
       "SetUserAdminRoleResponse::fromArgs"},
      {"status request",
       readerOf<SetUserStatusRequest>(),
       statusArgs,
       true,
       {wrongArgsLine(statusArgs)},
       "SetUserStatusRequest::fromArgs"},
      {"status request, unknown code",
       readerOf<SetUserStatusRequest>(),
       statusSeven,
       false,
       {QStringLiteral("Unexpected intValue: 7")},
       nullptr},
      {"status response",
       readerOf<SetUserStatusResponse>(),
       statusResponseArgs,
       true,
       {wrongArgsLine(statusResponseArgs)},
       "SetUserStatusResponse::fromArgs"},
      {"search request",
       readerOf<SearchUserRequest>(),
       searchArgs,
       true,
       {wrongArgsLine(searchArgs)},
       "SearchUserRequest::fromArgs"},
      {"search response",
       readerOf<SearchUserResponse>(),
       foundArgs,
       true,
       {wrongArgsLine(foundArgs)},
       "SearchUserResponse::fromArgs"},
      {"search response, unreadable list",
       readerOf<SearchUserResponse>(),
       brokenFound,
       true,
       {cannotParse, wrongArgsLine(brokenFound)},
       "SearchUserResponse::fromArgs"},
      {"force request",
       readerOf<ForceUserToChangeItsPasswordRequest>(),
       forceArgs,
       true,
       {wrongArgsLine(forceArgs)},
       "ForceUserToChangeItsPasswordRequest::fromArgs"},
      {"force response",
       readerOf<ForceUserToChangeItsPasswordResponse>(),
       forcedArgs,
       true,
       {wrongArgsLine(forcedArgs, true)},
       "ForceUserToChangeItsPasswordResponse::fromArgs"},
      {"import request",
       readerOf<ImportUsersRequest>(),
       importArgs,
       true,
       {wrongArgsLine(importArgs, true)},
       "ImportUsersRequest::fromArgs"},
      // The import forms log nothing of their own.
      {"import request, unreadable list",
       readerOf<ImportUsersRequest>(),
       brokenImport,
       true,
       {wrongArgsLine(brokenImport, true)},
       "ImportUsersRequest::fromArgs"},
      {"import response",
       readerOf<ImportUsersResponse>(),
       importedArgs,
       true,
       {wrongArgsLine(importedArgs)},
       "ImportUsersResponse::fromArgs"},
  });
  // The table settles whether a message is null; these checks settle which values a tolerated
  // fault leaves behind. A mistyped or missing profile becomes the default one, and the id, name
  // and password before it are kept.
  LogCapture capture;
  EXPECT_EQ(CreateUserRequest::fromArgs(createArgs).userProperties(), UserProperties());
  EXPECT_EQ(CreateUserRequest::fromArgs(threeItems),
            CreateUserRequest(1, "bob", "pw", UserProperties()));
  // Code 7 falls back to Suspended and not to Active, so an unknown status does not read as an
  // active user.
  EXPECT_EQ(SetUserStatusRequest::fromArgs(statusSeven).userStatus(), UserStatus::Suspended);
}

// Reads one and the same body with two classes. Both expect a request id followed by a byte array
// with a list of users, so the difference in the results comes from how each class stores the
// users.
TEST(UserManagementMessagesTest, UsersByIdsKeepTheFirstOfAnIdWhileASearchKeepsAll) {
  // Both users have id 4 and differ in name and profile, so the result shows which of the two was
  // kept.
  const User first = user(4, "first");
  const User second = user(4, "second");
  ArgList items;
  items.addInt32(2);
  // The order on the wire is 9, 4 "first", 4 "second". It is neither sorted nor free of
  // duplicates, so sorting and dropping can both be seen in the result.
  items.addByteArray(UserSerializer::toByteArray(QList<User>{user(9, "nine"), first, second}));
  LogCapture capture;
  const UsersByUserIdsResponse byIds = UsersByUserIdsResponse::fromArgs(items);
  // The set comes out as 4 and 9: sorted by id, with the later user 4 dropped. A sort that did not
  // keep equal ids in their order could let "second" win.
  EXPECT_EQ(byIds.users().users(), QList<User>({first, user(9, "nine")}));
  EXPECT_EQ(byIds.toString(),
            QStringLiteral("UsersByUserIdsResponse[m_requestId=2, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_users=UserSet[4, 9]]"));
  // Neither class has an error item, so a read one never holds an error.
  EXPECT_FALSE(byIds.error().isError());
  const SearchUserResponse found = SearchUserResponse::fromArgs(items);
  EXPECT_FALSE(found.error().isError());
  // The search result is a plain list, so the order 9, 4, 4 and both users with id 4 are kept.
  EXPECT_EQ(found.foundUsers(), QList<User>({user(9, "nine"), first, second}));
  EXPECT_EQ(found.toString(),
            QStringLiteral("SearchUserResponse[m_requestId=2, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_foundUsers.size()=3]"));
  // The capture covers both reads, so this also states that dropping a duplicate user is not worth
  // a log line.
  EXPECT_TRUE(capture.isEmpty());
}

// Covers the two ways a password could leak: through toString, which may print its length, and
// through the line that fromArgs logs for a body it cannot read.
TEST(UserManagementMessagesTest, PasswordsShowOnlyTheirLength) {
  // A random value cannot be part of the fixed texts by accident, so finding it in a log line
  // means it came from the body.
  const QString password = randomPassword();
  const QString length = QString::number(password.length());
  const CreateUserRequest create(1, "bob", password, UserProperties());
  EXPECT_EQ(create.toString(),
            QStringLiteral("CreateUserRequest[m_userName=bob, m_password.length()=%1, "
                           "m_userProperties=%2]")
                .arg(length, UserProperties().toString()));
  // The two passwords have different lengths, the new one always 3 and the current one at least 4.
  // Printing the lengths in the wrong order would therefore fail.
  EXPECT_EQ(SetUserPasswordRequest(4, 12, password, "new").toString(),
            QStringLiteral("SetUserPasswordRequest[m_userId=12, m_currentPassword.length()=%1, "
                           "m_newPassword.length()=3]")
                .arg(length));
  const ForceUserToChangeItsPasswordResponse forced(9, ResponseError(), 12, password);
  EXPECT_EQ(forced.toString(),
            QStringLiteral("ForceUserToChangeItsPasswordResponse[m_requestId=9, m_error="
                           "ResponseError[m_errorCode=0, m_errorText=], m_userId=12, "
                           "m_newTemporaryPassword.length()=%1]")
                .arg(length));
  // The import request prints just the number of entries, so neither the name nor the password of
  // an entry appears.
  const ImportUsersRequest import(10, {userToImport("ann", password)});
  EXPECT_EQ(import.toString(), QStringLiteral("ImportUsersRequest[m_usersToImport.size()=1]"));

  // Any body of these classes that fails to read keeps the password out of its log line.
  ArgList nameMissing;
  // With the name left out, the password lands at index 1, where the name is read, and the double
  // at index 2 is no string. The reading fails after the password was accepted as a name, so
  // hiding just the password's usual position would not be enough.
  nameMissing.addInt32(1);
  nameMissing.addString(password);
  nameMissing.addDouble(0.5);
  // The user id is missing, so the password sits where the id belongs.
  ArgList userIdMissing;
  // The empty byte array takes the place of the error item. The string after it stops the reading,
  // because an integer id is expected there.
  userIdMissing.addInt32(9);
  userIdMissing.addByteArray(QByteArray());
  userIdMissing.addString(password);
  ArgList brokenImport;
  // The password follows the unreadable ff byte as raw text inside the byte array. A log line that
  // printed the bytes of the item would show it.
  brokenImport.addInt32(10);
  brokenImport.addByteArray(QByteArray::fromHex("ff") + password.toUtf8());
  // The log texts are left empty and the function null although these bodies do fail to read. This
  // table does not go to expectReadCases; the loop below makes its own checks and uses the name,
  // reader and body of a row.
  const QList<ReadCase> cases = {
      {"create", readerOf<CreateUserRequest>(), nameMissing, true, {}, nullptr},
      {"password",
       readerOf<SetUserPasswordRequest>(),
       withMistypedLast(SetUserPasswordRequest(4, 12, password, password).toArgs()),
       true,
       {},
       nullptr},
      {"forced",
       readerOf<ForceUserToChangeItsPasswordResponse>(),
       userIdMissing,
       true,
       {},
       nullptr},
      {"import", readerOf<ImportUsersRequest>(), brokenImport, true, {}, nullptr},
  };
  for (const ReadCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the count of one line from including lines of the case
    // before.
    LogCapture capture;
    EXPECT_TRUE(c.read(c.args)->isNull());
    // This has to be an ASSERT, because first() on an empty list is not allowed. The exact count
    // also rules out a second line that might show the password.
    ASSERT_EQ(capture.texts().size(), 1);
    EXPECT_TRUE(capture.texts().first().startsWith(QStringLiteral("Wrong args:")));
    EXPECT_FALSE(capture.texts().first().contains(password))
        << capture.texts().first().toStdString();
  }
}

TEST(UserManagementMessagesTest, TextsOfTheOtherClasses) {
  // The ids are printed as given, 3, 1, 2, and not sorted, in contrast to the user set of the
  // response.
  EXPECT_EQ(UsersByUserIdsRequest(2, {3, 1, 2}).toString(),
            QStringLiteral("UsersByUserIdsRequest[requestId()=2, m_userIds={3,1,2}]"));
  // A default-constructed message is the null message, and its text says Null in place of its
  // fields.
  EXPECT_EQ(UsersByUserIdsRequest().toString(), QStringLiteral("UsersByUserIdsRequest[Null]"));
  EXPECT_EQ(SetUserStatusRequest(7, 12, UserStatus::Suspended).toString(),
            QStringLiteral("SetUserStatusRequest[m_userId=12, m_userStatus.name()=Suspended]"));
  EXPECT_EQ(SearchUserRequest(8, "Ro ber").toString(),
            QStringLiteral("SearchUserRequest[m_searchPhrase=Ro ber]"));
  // The null form of this response still prints its own user id, 0 by default, after the Null
  // mark.
  EXPECT_EQ(SetUserNameResponse().toString(),
            QStringLiteral("SetUserNameResponse[Null, m_userId=0]"));
  EXPECT_EQ(CreateUserResponse(1, ResponseError("Cannot create user"), User()).toString(),
            QStringLiteral("CreateUserResponse[m_requestId=1, m_error=ResponseError[m_errorCode=1, "
                           "m_errorText=Cannot create user], m_createdUser=%1]")
                .arg(User().toString()));
  EXPECT_EQ(SetUserAdminRoleResponse(6, ResponseError()).toString(),
            QStringLiteral("SetUserAdminRoleResponse[m_requestId=6, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=]]"));
}

// Splits the requests into two groups: three for which createErrorResponse builds the matching
// response type, and seven for which it returns null.
TEST(UserManagementMessagesTest, ErrorResponsesOfProfileAdminRoleAndStatusOnly) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  const auto profileFields = NetworkMessage::createErrorResponse(
      SetUserProfileFieldsRequest(5, 12, UserProperties()), refused);
  // The dynamic_cast checks the real type first and ASSERT_NE ends the test when it does not
  // match, so the static_cast below is reached with the right type. The equality then covers both
  // the request id, 5, and the error.
  ASSERT_NE(dynamic_cast<const SetUserProfileFieldsResponse *>(profileFields.get()), nullptr);
  EXPECT_EQ(*static_cast<const SetUserProfileFieldsResponse *>(profileFields.get()),
            SetUserProfileFieldsResponse(5, refused));
  const auto adminRole =
      NetworkMessage::createErrorResponse(SetUserAdminRoleRequest(6, 12, true), refused);
  ASSERT_NE(dynamic_cast<const SetUserAdminRoleResponse *>(adminRole.get()), nullptr);
  EXPECT_EQ(*static_cast<const SetUserAdminRoleResponse *>(adminRole.get()),
            SetUserAdminRoleResponse(6, refused));
  const auto status = NetworkMessage::createErrorResponse(
      SetUserStatusRequest(7, 12, UserStatus::Suspended), refused);
  ASSERT_NE(dynamic_cast<const SetUserStatusResponse *>(status.get()), nullptr);
  EXPECT_EQ(*static_cast<const SetUserStatusResponse *>(status.get()),
            SetUserStatusResponse(7, refused));

  // These answer a refusal with a ServerErrorEvent, though their responses carry an error.
  const CreateUserRequest create(1, "bob", "pw", UserProperties());
  const UsersByUserIdsRequest byIds(2, {1});
  const SetUserNameRequest name(3, 12, "rob");
  const SetUserPasswordRequest password(4, 12, "a", "b");
  const SearchUserRequest search(8, "ro");
  const ForceUserToChangeItsPasswordRequest force(9, 12);
  const ImportUsersRequest import(10, {});
  // The casts to the common base give the braced list one element type, which the loop needs. The
  // pointers refer to the local requests above, which outlive the loop.
  for (const Request *request :
       {static_cast<const Request *>(&create), static_cast<const Request *>(&byIds),
        static_cast<const Request *>(&name), static_cast<const Request *>(&password),
        static_cast<const Request *>(&search), static_cast<const Request *>(&force),
        static_cast<const Request *>(&import)}) {
    EXPECT_TRUE(NetworkMessage::createErrorResponse(*request, refused).isNull())
        << request->toString().toStdString();
  }
  // Having no error response of its own is a normal outcome for a request, so the null results
  // must not log anything either.
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace
