/*
 * Keeps settings as key and bytes rows in SQLite, reached through prepared statements that live
 * for one call. The constructor sets the busy timeout before it switches the journal mode and
 * creates the table, so those steps already wait for other processes. Reads and writes stand alone
 * unless made inside transaction on the same object, whose BEGIN then covers them.
 */
#include "core/storage/settingssuite.h"

#include "core/model/domilaerror.h"
#include "core/storage/sharedcontainer.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace domila {

namespace {

// Another process may hold the write lock briefly; wait for it rather than fail.
constexpr int busyTimeoutMs = 10000;

// Must end before its connection closes: sqlite3_close refuses while a statement is unfinalized.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
        : m_db(db)
    {
        // When this throws, the destructor does not run; nothing leaks, as SQLite leaves the
        // statement null on error.
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const std::string &text, bool blob = false)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string need not outlive
        // the call.
        const int rc = blob ? sqlite3_bind_blob(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT)
                            : sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            fail();
    }

    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }

    std::string blob(int column)
    {
        // SQLite returns null for a zero-length blob, so an empty value reads back as an empty
        // string. The copy is needed because the pointer dies with the statement.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
    }

private:
    [[noreturn]] void fail() { throw DomilaError::message(std::string("Settings could not be read or written: ") + sqlite3_errmsg(m_db)); }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace

SettingsSuite::SettingsSuite()
    : SettingsSuite(sharedContainer() / "settings.sqlite3")
{
}

SettingsSuite::SettingsSuite(const std::filesystem::path &file)
{
    const int rc = sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which owns the message and must be closed:
        // copy first, then close.
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        throw DomilaError::message("Settings could not be opened: " + reason);
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // A throwing constructor skips the destructor, so the connection is closed here.
    try {
        useWriteAheadLog();
        execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)");
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SettingsSuite::~SettingsSuite()
{
    sqlite3_close(m_db);
}

std::optional<std::string> SettingsSuite::value(const std::string &key)
{
    Statement select(m_db, "SELECT value FROM settings WHERE key = ?1");
    select.bind(1, key);
    if (!select.step())
        return std::nullopt;
    return select.blob(0);
}

void SettingsSuite::setValue(const std::string &key, const std::string &bytes)
{
    Statement upsert(m_db, "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    upsert.bind(1, key);
    upsert.bind(2, bytes, true);
    upsert.step();
}

void SettingsSuite::removeValue(const std::string &key)
{
    Statement remove(m_db, "DELETE FROM settings WHERE key = ?1");
    remove.bind(1, key);
    remove.step();
}

void SettingsSuite::transaction(const std::function<void()> &work)
{
    // SQLite refuses BEGIN inside a transaction, so a nested call joins the outer one. If the
    // outer work catches a nested failure, the nested writes made so far are still committed.
    if (m_depth > 0) {
        work();
        return;
    }
    execute("BEGIN IMMEDIATE");
    ++m_depth;
    try {
        work();
        --m_depth;
        execute("COMMIT");
    } catch (...) {
        // Set rather than decremented: when COMMIT fails the depth is already 0, and another
        // decrement would give -1.
        m_depth = 0;
        // Bypasses execute so that a failing rollback cannot replace the original exception.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SettingsSuite::useWriteAheadLog()
{
    // Switching a new file to the write-ahead log fails at once, without the busy handler's wait, while
    // another process opens the same file: it is tried again for as long as a write would wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
    while (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_BUSY
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Does nothing new after a successful loop; after a timeout or another error it turns the
    // failure into a DomilaError.
    execute("PRAGMA journal_mode=WAL");
}

void SettingsSuite::execute(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw DomilaError::message(std::string("Settings could not be read or written: ") + reason);
    }
}

} // namespace domila
