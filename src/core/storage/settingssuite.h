#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;

namespace domila {

// The settings both programs share: one key -> bytes table in settings.sqlite3 of the shared container.
// Each instance is one database connection; open one per operation.
class SettingsSuite {
public:
    // Opens (and on first use creates) the shared settings database. Throws DomilaError when it cannot.
    SettingsSuite();
    explicit SettingsSuite(const std::filesystem::path &file);
    ~SettingsSuite();
    SettingsSuite(const SettingsSuite &) = delete;
    SettingsSuite &operator=(const SettingsSuite &) = delete;

    [[nodiscard]] std::optional<std::string> value(const std::string &key);
    void setValue(const std::string &key, const std::string &bytes);
    void removeValue(const std::string &key);

    // Runs work as one read-modify-write: BEGIN IMMEDIATE takes the write lock first, so two
    // processes never lose each other's update. Rolled back when work throws. Nests.
    void transaction(const std::function<void()> &work);

private:
    void useWriteAheadLog();
    void execute(const char *sql);

    sqlite3 *m_db = nullptr;
    int m_depth = 0;
};

} // namespace domila
