#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

// A two-way table between one of our values and the texts Tuya devices use for it, each value's
// texts in preference order. Reading a device takes the first value whose texts hold what it says;
// commanding it takes the first text that the device offers.
template<typename Value>
class TuyaAliasTable {
public:
    struct Row {
        Value value;
        std::vector<std::string_view> texts;
    };

    TuyaAliasTable(std::initializer_list<Row> rows)
        : m_rows(rows)
    {
    }

    [[nodiscard]] std::optional<Value> fromTuya(std::string_view text) const
    {
        for (const Row &row : m_rows) {
            if (std::ranges::find(row.texts, text) != row.texts.end())
                return row.value;
        }
        return std::nullopt;
    }

    [[nodiscard]] std::optional<std::string> toTuya(Value value, const std::vector<std::string> &offered) const
    {
        for (const Row &row : m_rows) {
            if (row.value != value)
                continue;
            for (std::string_view text : row.texts) {
                if (std::ranges::find(offered, text) != offered.end())
                    return std::string(text);
            }
        }
        return std::nullopt;
    }

    // Every value, in table order, that the device can be set to.
    [[nodiscard]] std::vector<Value> available(const std::vector<std::string> &offered) const
    {
        std::vector<Value> values;
        for (const Row &row : m_rows) {
            if (toTuya(row.value, offered))
                values.push_back(row.value);
        }
        return values;
    }

private:
    std::vector<Row> m_rows;
};

} // namespace domila
