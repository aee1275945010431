/*
 * Checks how connections are saved, loaded, seeded and changed, and where their parts end up: the
 * list as JSON in the settings database, the secrets in a store of their own. load() joins the two
 * again, and modify() does its read, change and write as one step. Several tests go beneath the
 * store's own methods and read or write the raw bytes, because load() gives an empty list both for
 * no value and for an unreadable one. Each TempContainer gives a test fresh storage.
 */
#include "core/connections/connectionstore.h"
#include "core/model/domilaerror.h"
#include "core/storage/settingssuite.h"
#include "support/errortext.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace domila {

// Readable failure output: the record as stored, secrets included (they are test values).
static void PrintTo(const ConnectionConfig &connection, std::ostream *out)
{
    *out << nlohmann::json(connection).dump();
}

namespace {

namespace fs = std::filesystem;
using test::connection;
using test::TempContainer;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

// Sets (or clears, for nullopt) one environment variable for a scope and puts the previous value back.
class ScopedEnv {
public:
    // The name is kept as a bare pointer, so it must outlive the object; string literals do.
    // Changing the environment is not synchronised, so use this only while no other thread reads
    // it.
    ScopedEnv(const char *name, std::optional<std::string> value)
        : m_name(name)
    {
        // Copied into a string before the change below, since setenv may invalidate the pointer
        // that getenv returned.
        if (const char *previous = std::getenv(name))
            m_previous = previous;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would put the old value back a second time, possibly after someone else had changed
    // it.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_previous;
};

// The value as stored, without decoding. An absent key gives nullopt, which differs from a stored
// empty list, and equal bytes before and after show that a list was left alone.
std::optional<std::string> stored(const char *key = ConnectionStore::key)
{
    SettingsSuite suite;
    return suite.value(key);
}

void storeRaw(const std::string &bytes)
{
    SettingsSuite suite;
    suite.setValue(ConnectionStore::key, bytes);
}

// A file that cannot be opened reads as an empty string, which would satisfy any check that a text
// is absent. Callers therefore also look for a text that must be present.
std::string fileBytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Everything SQLite wrote for the settings: the database and, in WAL mode, its journal.
std::string databaseBytes(const TempContainer &container)
{
    std::string all;
    for (const auto &entry : fs::directory_iterator(container.path())) {
        // The prefix takes in the journal files beside the database, where a recent write may
        // still be waiting. Directory order is not fixed, so the joined bytes are fit only for
        // searching.
        if (entry.path().filename().string().starts_with("settings.sqlite3"))
            all += fileBytes(entry.path());
    }
    return all;
}

const std::string demoId = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

TEST(ConnectionStore, FirstRunSeedsOneDemoConnectionOnce)
{
    TempContainer container;
    EXPECT_TRUE(ConnectionStore::load().empty());

    ConnectionStore::seedIfEmpty();
    const auto seeded = ConnectionStore::load();
    ASSERT_EQ(seeded.size(), 1u);
    EXPECT_EQ(seeded[0].kind, ConnectorKind::simulated);
    EXPECT_EQ(seeded[0].name, "Demo");
    EXPECT_TRUE(seeded[0].settings.empty());
    EXPECT_EQ(seeded[0].secret, std::nullopt);

    // Equality covers the id too, so a second seeding that replaced the demo entry with a new one
    // would be noticed.
    ConnectionStore::seedIfEmpty();
    EXPECT_EQ(ConnectionStore::load(), seeded);
}

TEST(ConnectionStore, SeedLeavesAnyStoredValueAlone)
{
    const std::string valid = R"({"id":")" + demoId + R"(","kind":"simulated","name":"Demo","settings":{}})";
    // An empty list counts as a stored value: whoever removed every connection does not get the
    // demo back. The other cases fail to decode, for example through a kind in the wrong letter
    // case, settings that are an array, a port given as a number, or a missing name.
    const std::string cases[] = {
        "[]",
        R"([{"id":")" + demoId + R"(","kind":"Hue","name":"Lights","settings":{}}])",
        R"([{"id":")" + demoId + R"(","kind":"philipsHue","name":"Lights","settings":{}}])",
        // One bad element spoils the whole list rather than silently dropping a connection.
        "[" + valid + R"(,{"id":"not-a-uuid","kind":"simulated","name":"X","settings":{}}])",
        "[" + valid + R"(,{"id":")" + demoId + R"(","kind":"hue","name":"X","settings":[]}])",
        "[" + valid + R"(,{"id":")" + demoId + R"(","kind":"hue","name":"X","settings":{"port":8080}}])",
        "[" + valid + R"(,{"id":")" + demoId + R"(","kind":"hue","settings":{}}])",
        R"({"connections":[]})",
        std::string("\x00\xff garbage", 10),
    };
    for (const auto &bytes : cases) {
        TempContainer container;
        storeRaw(bytes);
        // Loading gives an empty list in every case, so seeding cannot go by that; it has to ask
        // whether a value is stored at all.
        EXPECT_TRUE(ConnectionStore::load().empty()) << bytes;
        ConnectionStore::seedIfEmpty();
        EXPECT_EQ(stored(), bytes) << bytes;
    }
}

TEST(ConnectionStore, RecordEncoding)
{
    ConnectionConfig plain = connection(ConnectorKind::homeAssistant, "Home", {}, std::nullopt);
    plain.id = *Uuid::parse(demoId);
    const Json encoded = plain;
    EXPECT_EQ(encoded, Json::parse(R"({"id":")" + demoId + R"(","kind":"homeAssistant","name":"Home","settings":{}})"));
    EXPECT_TRUE(encoded.at("settings").is_object());
    EXPECT_FALSE(encoded.contains("secret"));

    // The stored kind names: changing one would orphan every saved connection of that kind.
    const char *const kindNames[] = {"simulated", "lgThinQ", "homeAssistant", "smartThings", "hue", "tuya", "camera"};
    // Stops here on a difference in length, because the loop uses the same index for both arrays.
    ASSERT_EQ(std::size(kindNames), allConnectorKinds.size());
    for (std::size_t i = 0; i < allConnectorKinds.size(); ++i)
        EXPECT_EQ(rawValue(allConnectorKinds[i]), kindNames[i]);

    // Lower-case ids are read; every connector kind survives the trip.
    for (ConnectorKind kind : allConnectorKinds) {
        // Encoding a config directly keeps its secret in the JSON, so this round trip covers it as
        // well. Taking the secrets out is the work of saving, not of the encoder.
        Json text = connection(kind, "N", {{"host", "h"}}, "s");
        text["id"] = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
        const auto decoded = text.get<ConnectionConfig>();
        EXPECT_EQ(decoded.kind, kind) << rawValue(kind);
        EXPECT_EQ(decoded.id, plain.id);
        EXPECT_EQ(decoded.settings.at("host"), "h");
        EXPECT_EQ(decoded.secret, "s");
    }
}

TEST(ConnectionStore, UpdateReplacesInPlaceAndIgnoresUnknownIds)
{
    TempContainer container;
    const auto a = connection(ConnectorKind::homeAssistant, "A", {{"url", "http://a"}}, "token-a");
    const auto b = connection(ConnectorKind::hue, "B", {{"bridge", "10.0.0.2"}});
    const auto c = connection(ConnectorKind::simulated, "C");
    ConnectionStore::save({a, b, c});

    auto changed = b;
    changed.name = "B renamed";
    changed.settings = {{"bridge", "10.0.0.3"}};
    changed.secret = "new-key";
    ConnectionStore::update(changed);
    // The changed record keeps its place between a and c, and its new settings replace the old
    // ones as a whole.
    EXPECT_EQ(ConnectionStore::load(), (std::vector{a, changed, c}));

    const auto before = stored();
    ConnectionStore::update(connection(ConnectorKind::hue, "Stranger", {}, "x"));
    // An id that is not in the list neither appends a record nor rewrites the stored bytes.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(ConnectionStore::load(), (std::vector{a, changed, c}));
}

TEST(ConnectionStore, UnreadableListIsKeptByteForByteBeforeItIsReplaced)
{
    const std::string cases[] = {
        R"([{"id":"x","kind":"Hue"}])",
        std::string("\x00\xfe{not json", 11),
        // Nested past what any record holds: refused where it is read, before it can exhaust the stack.
        std::string(100000, '[') + std::string(100000, ']'),
    };
    const auto replacement = connection(ConnectorKind::simulated, "Fresh");
    for (const auto &bytes : cases) {
        for (bool throughModify : {false, true}) {
            // Fresh storage for each pass; a copy kept by an earlier one could otherwise satisfy
            // the checks below.
            TempContainer container;
            storeRaw(bytes);
            if (throughModify) {
                ConnectionStore::modify([&](std::vector<ConnectionConfig> &list) {
                    // The caller sees an unreadable list as empty, so the old bytes have to be set
                    // aside before its new list is written over them.
                    EXPECT_TRUE(list.empty());
                    list.push_back(replacement);
                    return true;
                });
            } else {
                ConnectionStore::save({replacement});
            }
            EXPECT_EQ(stored(ConnectionStore::unreadableKey), bytes) << "through modify: " << throughModify;
            EXPECT_EQ(ConnectionStore::load(), std::vector{replacement});

            // Later saves over the now readable list leave the kept copy alone.
            ConnectionStore::save({});
            EXPECT_EQ(stored(ConnectionStore::unreadableKey), bytes);
        }
    }

    TempContainer container;
    ConnectionStore::save({replacement});
    ConnectionStore::save({});
    // As long as every replaced list could be read, no copy is made, not even when it is replaced
    // by an empty one.
    EXPECT_EQ(stored(ConnectionStore::unreadableKey), std::nullopt);
}

TEST(ConnectionStore, SecretsStayOutOfTheDatabaseAndComeBack)
{
    TempContainer container;
    // Secrets sit in three places: the secret field and the settings refresh_token and
    // client_secret. Every value is different, so one returned to the wrong connection fails the
    // final comparison. The first holds quotes, a line feed and a non-ASCII letter to test
    // escaping on the way through the file.
    const std::vector connections{
        connection(ConnectorKind::homeAssistant, "Home", {{"url", "http://visible-marker"}}, "secret-\"quoted\"\n-\u00FC"),
        connection(ConnectorKind::lgThinQ, "LG", {{"country", "DE"}, {"refresh_token", "refresh-value-1"}, {"client_secret", "client-value-2"}}),
        connection(ConnectorKind::smartThings, "ST", {{"refresh_token", "refresh-value-3"}}, "secret-value-4"),
    };
    ConnectionStore::save(connections);

    const std::string database = databaseBytes(container);
    const std::string value = stored().value_or("");
    // The search itself must see what is stored, or the absence checks below prove nothing.
    ASSERT_THAT(database, HasSubstr("visible-marker"));
    ASSERT_THAT(value, HasSubstr("visible-marker"));
    // For the first secret only the word "quoted" is searched, since escaping could change the
    // characters around it and hide a leak.
    for (const char *secret : {"quoted", "refresh-value-1", "client-value-2", "refresh-value-3", "secret-value-4"}) {
        EXPECT_THAT(database, Not(HasSubstr(secret)));
        EXPECT_THAT(value, Not(HasSubstr(secret)));
    }
    // The keys themselves must be gone, not merely hold blank values.
    for (const auto &element : Json::parse(value)) {
        EXPECT_FALSE(element.contains("secret")) << element.dump();
        EXPECT_FALSE(element["settings"].contains("refresh_token")) << element.dump();
        EXPECT_FALSE(element["settings"].contains("client_secret")) << element.dump();
    }

    const fs::path secrets = container.path() / "secrets.json";
    ASSERT_TRUE(fs::exists(secrets));
    // Exactly read and write for the owner: any further permission bit fails the comparison.
    EXPECT_EQ(fs::status(secrets).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ConnectionStore::load(), connections);
}

TEST(ConnectionStore, ASecretsFileNestedTooDeeplyIsUnreadableAndKept)
{
    TempContainer container;
    const fs::path secrets = container.path() / "secrets.json";
    const std::string nested = R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::ofstream(secrets) << nested;
    const auto record = connection(ConnectorKind::homeAssistant, "Home", {}, "secret");
    // Saving needs the existing secrets file, and failing is better than replacing it, as it may
    // hold the only copy of other secrets. The file is compared afterwards to show that it was not
    // touched.
    EXPECT_EQ(test::errorText([&] { ConnectionStore::save({record}); }),
              "The secrets file " + secrets.string() + " cannot be read.");
    EXPECT_EQ(fileBytes(secrets), nested);
}

TEST(ConnectionStore, RemovedOrClearedSecretsLeaveTheFile)
{
    TempContainer container;
    auto kept = connection(ConnectorKind::homeAssistant, "Kept", {{"client_secret", "kept-client-secret"}}, "kept-secret");
    const auto removed = connection(ConnectorKind::lgThinQ, "Removed", {{"refresh_token", "removed-refresh"}}, "removed-secret");
    const auto other = connection(ConnectorKind::tuya, "Other", {}, "other-secret");
    ConnectionStore::save({kept, removed, other});

    // Two ways to lose a secret are tried in one save: kept stays in the list but gives up both of
    // its values, while removed leaves the list altogether.
    kept.secret.reset();
    kept.settings.erase("client_secret");
    ConnectionStore::save({kept, other});

    const std::string file = fileBytes(container.path() / "secrets.json");
    for (const char *gone : {"kept-client-secret", "kept-secret", "removed-refresh", "removed-secret"})
        EXPECT_THAT(file, Not(HasSubstr(gone)));
    // Shows that the file was really read and that clearing the others did not take this entry
    // with them.
    EXPECT_THAT(file, HasSubstr("other-secret"));
    EXPECT_EQ(ConnectionStore::load(), (std::vector{kept, other}));
}

TEST(ConnectionStore, WithoutAKeyringSecretsAreRefusedAndNothingChanges)
{
    TempContainer container;
    ScopedEnv store("DOMILA_SECRET_STORE", std::nullopt);
    // The address leads nowhere, so the test behaves the same on a desktop that has a working
    // keyring.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");

    // Records without secrets need no keyring.
    const auto plain = connection(ConnectorKind::hue, "Hue", {{"bridge", "10.0.0.2"}});
    ConnectionStore::save({plain});
    EXPECT_EQ(ConnectionStore::load(), std::vector{plain});
    const auto before = stored();

    // One record for each place a secret can sit, so each of them alone must be enough to refuse
    // the save.
    const ConnectionConfig withSecrets[] = {
        connection(ConnectorKind::homeAssistant, "HA", {}, "token"),
        connection(ConnectorKind::lgThinQ, "LG", {{"refresh_token", "r"}}),
        connection(ConnectorKind::smartThings, "ST", {{"client_secret", "c"}}),
    };
    for (const auto &record : withSecrets) {
        try {
            ConnectionStore::save({plain, record});
            ADD_FAILURE() << record.name << ": saved without a keyring";
        } catch (const DomilaError &error) {
            EXPECT_THAT(error.what(), HasSubstr("keyring")) << record.name;
            EXPECT_THAT(error.what(), HasSubstr("DOMILA_SECRET_STORE=file")) << record.name;
        }
        // The refusal has to come before the list is written, or a connection would be stored
        // without its secret.
        EXPECT_EQ(stored(), before) << record.name;
    }
    // There is no silent fallback to a plain file; the error text names the setting that has to be
    // chosen for that.
    EXPECT_FALSE(fs::exists(container.path() / "secrets.json"));
}

TEST(ConnectionStore, ConcurrentModifyLosesNothing)
{
    TempContainer container;
    constexpr int perThread = 50;
    auto appendMany = [](const std::string &prefix) {
        for (int i = 0; i < perThread; ++i) {
            // If modify() let go between reading and writing, both threads could start from the
            // same list and the later write would drop the other's entry. Secrets are added along
            // with the records, so their store is under the same strain.
            ConnectionStore::modify([&](std::vector<ConnectionConfig> &list) {
                list.push_back(connection(ConnectorKind::homeAssistant, prefix + std::to_string(i), {}, prefix + "-secret-" + std::to_string(i)));
                return true;
            });
        }
    };
    std::thread first(appendMany, "a");
    std::thread second(appendMany, "b");
    first.join();
    second.join();

    const auto connections = ConnectionStore::load();
    // Two threads with 50 entries each make 100. The set of names below must have the same size,
    // which rules out one entry stored twice in place of a lost one.
    ASSERT_EQ(connections.size(), 2u * perThread);
    std::set<std::string> names;
    for (const auto &record : connections) {
        names.insert(record.name);
        // Each secret still belongs to its own connection.
        const std::string number = record.name.substr(1);
        // The expected secret is rebuilt from the name: a7 must come back with a-secret-7.
        EXPECT_EQ(record.secret, record.name.substr(0, 1) + "-secret-" + number) << record.name;
    }
    EXPECT_EQ(names.size(), 2u * perThread);
}

} // namespace
} // namespace domila
