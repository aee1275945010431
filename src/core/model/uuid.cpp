/*
 * Makes, reads and writes 16-byte identifiers. Text in either letter case is reduced to bytes and
 * written back in upper case, so two spellings of one identifier compare equal and print alike.
 */
#include "core/model/uuid.h"

#include "core/model/domilaerror.h"

#include <sys/random.h>

#include <cerrno>

namespace domila {

Uuid Uuid::random()
{
    // The kernel's generator: asking OpenSSL for these few bytes would load and configure all of it at
    // start-up, long before anything needs TLS.
    Uuid uuid;
    ssize_t got;
    do
        got = getrandom(uuid.m_bytes.data(), uuid.m_bytes.size(), 0);
    while (got < 0 && errno == EINTR);
    // A short read counts as failure too, so no identifier keeps zero bytes at its end.
    if (got != static_cast<ssize_t>(uuid.m_bytes.size()))
        throw DomilaError::message("No random numbers are available for a new identifier.");
    // The high half of byte 6 becomes 4, the version: 0xB7 turns into 0x47.
    uuid.m_bytes[6] = static_cast<std::uint8_t>((uuid.m_bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the variant: 0xF3 turns into 0xB3.
    uuid.m_bytes[8] = static_cast<std::uint8_t>((uuid.m_bytes[8] & 0x3F) | 0x80);
    return uuid;
}

std::optional<Uuid> Uuid::parse(std::string_view text)
{
    // 36 characters less the four dashes leave 32 digits, so byte never runs past the array.
    if (text.size() != 36)
        return std::nullopt;
    Uuid uuid;
    std::size_t byte = 0;
    // The high digit waiting for its low one, or -1: "4f" holds 4, then stores 0x4F.
    int pending = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        int nibble;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        else
            return std::nullopt;
        if (pending < 0) {
            pending = nibble;
        } else {
            uuid.m_bytes[byte++] = static_cast<std::uint8_t>(pending << 4 | nibble);
            pending = -1;
        }
    }
    return uuid;
}

std::string Uuid::toString() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[m_bytes[i] >> 4];
        text += digits[m_bytes[i] & 0x0F];
    }
    return text;
}

} // namespace domila
