#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

// Whether a service's names match only as written, or whatever the case of their ASCII letters.
enum class NameCase { exact, anyAsciiCase };

// The most names any service has for one of our values.
inline constexpr std::size_t maxAliases = 5;

// One of our values and a service's names for it, the preferred one first; the unused places stay empty.
template<typename Value>
struct Aliases {
    Value value;
    std::array<std::string_view, maxAliases> names;

    [[nodiscard]] constexpr std::span<const std::string_view> used() const
    {
        const auto end = std::ranges::find(names, std::string_view());
        return {names.begin(), end};
    }
};

// A service's names for our modes or fan speeds. A name reads as the value of the first row that holds
// it; a value is sent as its first name, or as the first that a device offers. What a device offers
// comes out in the table's order.
template<typename Value, std::size_t rowCount>
class AliasTable {
public:
    constexpr AliasTable(NameCase nameCase, const std::array<Aliases<Value>, rowCount> &rows)
        : m_nameCase(nameCase)
        , m_rows(rows)
    {
    }

    [[nodiscard]] constexpr std::optional<Value> valueOf(std::string_view name) const
    {
        for (const Aliases<Value> &row : m_rows) {
            if (std::ranges::any_of(row.used(), [&](std::string_view alias) { return matches(alias, name); }))
                return row.value;
        }
        return std::nullopt;
    }

    // Empty for a value the table does not name.
    [[nodiscard]] constexpr std::string_view nameOf(Value value) const
    {
        const Aliases<Value> *row = rowOf(value);
        return row && !row->used().empty() ? row->used().front() : std::string_view();
    }

    // The device's own spelling of the value's first name that it offers.
    [[nodiscard]] std::optional<std::string> offeredName(Value value, const std::vector<std::string> &offered) const
    {
        const Aliases<Value> *row = rowOf(value);
        if (!row)
            return std::nullopt;
        for (std::string_view alias : row->used()) {
            const auto found = std::ranges::find_if(offered, [&](const std::string &name) { return matches(alias, name); });
            if (found != offered.end())
                return *found;
        }
        return std::nullopt;
    }

    // Every value, in table order, that some offered name stands for.
    [[nodiscard]] std::vector<Value> offeredValues(const std::vector<std::string> &offered) const
    {
        std::vector<Value> values;
        for (const Aliases<Value> &row : m_rows) {
            if (offeredName(row.value, offered))
                values.push_back(row.value);
        }
        return values;
    }

private:
    [[nodiscard]] constexpr const Aliases<Value> *rowOf(Value value) const
    {
        const auto found = std::ranges::find(m_rows, value, &Aliases<Value>::value);
        return found == m_rows.end() ? nullptr : &*found;
    }

    [[nodiscard]] constexpr bool matches(std::string_view alias, std::string_view name) const
    {
        if (m_nameCase == NameCase::exact)
            return alias == name;
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return std::ranges::equal(alias, name, {}, lower, lower);
    }

    NameCase m_nameCase;
    std::array<Aliases<Value>, rowCount> m_rows;
};

// Spells a table out row by row, e.g. aliasTable<AcMode>(NameCase::exact, {{AcMode::cool, {"cold", "cool"}}}).
template<typename Value, std::size_t rowCount>
[[nodiscard]] constexpr AliasTable<Value, rowCount> aliasTable(NameCase nameCase, const Aliases<Value> (&rows)[rowCount])
{
    return {nameCase, std::to_array(rows)};
}

} // namespace domila
