#include "core/connections/connectionstore.h"
#include "core/storage/keyringsecretstore.h"
#include "core/storage/settingssuite.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

// Against a real Secret Service: scripts/test starts gnome-keyring in a private D-Bus session
// and sets DOMILA_KEYRING_AVAILABLE; anywhere else these tests skip rather than touch a user's keyring.
namespace domila {

static void PrintTo(const ConnectionConfig &connection, std::ostream *out)
{
    *out << nlohmann::json(connection).dump();
}

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class Keyring : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DOMILA_KEYRING_AVAILABLE"))
            GTEST_SKIP() << "No private Secret Service: set DOMILA_KEYRING_AVAILABLE (scripts/test does) to run";
        if (const char *previous = std::getenv("DOMILA_SECRET_STORE"))
            m_previousChoice = previous;
        unsetenv("DOMILA_SECRET_STORE");
    }

    void TearDown() override
    {
        // Leave nothing behind in the session's keyring, even after a failure.
        for (const Uuid &id : m_used) {
            try {
                store.erase(id);
            } catch (...) {
            }
        }
        if (m_previousChoice)
            setenv("DOMILA_SECRET_STORE", m_previousChoice->c_str(), 1);
    }

    // A fresh id, so runs and parallel tests never meet in the shared keyring.
    Uuid fresh()
    {
        m_used.push_back(Uuid::random());
        return m_used.back();
    }

    std::optional<SecretFields> fieldsOf(const Uuid &id)
    {
        auto all = store.loadAll();
        auto it = all.find(id);
        return it == all.end() ? std::nullopt : std::optional(it->second);
    }

    KeyringSecretStore store;

private:
    std::optional<std::string> m_previousChoice;
    std::vector<Uuid> m_used;
};

// One test on purpose: ctest runs tests as parallel processes, and each search of the keyring a test
// makes should see only the changes of that test.
TEST_F(Keyring, StoresConnectionSecrets)
{
    {
        SCOPED_TRACE("store, replace and erase");
        const Uuid first = fresh();
        const Uuid second = fresh();
        const SecretFields original{{"secret", "s1 \"quoted\"\n\u00FC"}, {"refresh_token", "r1"}};
        store.store(first, original);
        store.store(second, {{"client_secret", "c2"}});
        EXPECT_EQ(fieldsOf(first), original);
        EXPECT_EQ(fieldsOf(second), (SecretFields{{"client_secret", "c2"}}));

        // Replacing drops the fields no longer given.
        const SecretFields replaced{{"secret", "s1-new"}, {"client_secret", "c1"}};
        store.store(first, replaced);
        EXPECT_EQ(fieldsOf(first), replaced);

        store.erase(first);
        EXPECT_EQ(fieldsOf(first), std::nullopt);
        EXPECT_EQ(fieldsOf(second), (SecretFields{{"client_secret", "c2"}}));
        // Erasing what is not there is no error.
        EXPECT_NO_THROW(store.erase(first));
    }
    {
        SCOPED_TRACE("connection store round trip");
        test::TempContainer container;
        auto ha = test::connection(ConnectorKind::homeAssistant, "HA", {{"url", "http://visible-marker"}}, "keyring-secret-1");
        auto lg = test::connection(ConnectorKind::lgThinQ, "LG", {{"refresh_token", "keyring-refresh-2"}, {"client_secret", "keyring-client-3"}});
        ha.id = fresh();
        lg.id = fresh();
        const std::vector connections{ha, lg};
        ConnectionStore::save(connections);

        EXPECT_EQ(ConnectionStore::load(), connections);
        EXPECT_EQ(fieldsOf(ha.id), (SecretFields{{"secret", "keyring-secret-1"}}));
        EXPECT_EQ(fieldsOf(lg.id), (SecretFields{{"refresh_token", "keyring-refresh-2"}, {"client_secret", "keyring-client-3"}}));
        EXPECT_FALSE(fs::exists(container.path() / "secrets.json"));

        std::string database;
        for (const auto &entry : fs::directory_iterator(container.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            database += bytes.str();
        }
        ASSERT_THAT(database, HasSubstr("visible-marker"));
        for (const char *secret : {"keyring-secret-1", "keyring-refresh-2", "keyring-client-3"})
            EXPECT_THAT(database, Not(HasSubstr(secret)));

        ConnectionStore::save({lg});
        EXPECT_EQ(fieldsOf(ha.id), std::nullopt);
        EXPECT_EQ(ConnectionStore::load(), std::vector{lg});
    }
    {
        // The keyring is shared by every container of the user (DOMILA_HOME); a save in one must
        // not wipe the secrets of connections it never listed.
        SCOPED_TRACE("other containers' secrets");
        const Uuid elsewhere = fresh();
        store.store(elsewhere, {{"secret", "other-container"}});

        test::TempContainer container;
        auto own = test::connection(ConnectorKind::homeAssistant, "HA", {}, "own");
        own.id = fresh();
        ConnectionStore::save({own});
        ConnectionStore::save({});

        EXPECT_EQ(fieldsOf(elsewhere), (SecretFields{{"secret", "other-container"}}));
        EXPECT_EQ(fieldsOf(own.id), std::nullopt);
    }
}

// Another program storing and removing an item over and over, through the Secret Service itself.
class KeyringChurn {
public:
    explicit KeyringChurn(const Uuid &id)
    {
        const std::string item = "xdg:schema local.domila.ConnectionSecret connection " + id.toString() + " field secret";
        const std::string loop = "while :; do printf churn | secret-tool store --label=churn " + item
            + " 2>/dev/null; secret-tool clear " + item + " 2>/dev/null; done";
        std::vector<char *> argv{const_cast<char *>("sh"), const_cast<char *>("-c"), const_cast<char *>(loop.c_str()), nullptr};
        // A group of its own, so that ending it ends the secret-tool it is running too.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        const int spawned = posix_spawnp(&m_pid, "sh", nullptr, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0)
            throw std::runtime_error("cannot start the keyring churn");
    }
    ~KeyringChurn()
    {
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    KeyringChurn(const KeyringChurn &) = delete;
    KeyringChurn &operator=(const KeyringChurn &) = delete;

private:
    pid_t m_pid = -1;
};

TEST_F(Keyring, ReadsEverythingWhileAnotherProgramChangesItems)
{
    const Uuid stable = fresh();
    store.store(stable, {{"secret", "stable"}});
    const Uuid changing = fresh();
    KeyringChurn churn(changing);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(fieldsOf(stable), (SecretFields{{"secret", "stable"}}));
    }
}

} // namespace
} // namespace domila
