#include "core/connectors/tuya/tuyasigner.h"

#include "core/net/urlcoding.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace domila {

namespace {

std::string hex(const unsigned char *bytes, size_t count, std::string_view digits)
{
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The high half comes first, so the byte 0xA7 becomes "A7".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

const unsigned char *bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

// The path and the query sorted by key, each key and value written by write.
template<typename Write>
std::string withQuery(const std::string &path, TuyaSigner::Query query, Write write)
{
    std::ranges::stable_sort(query, {}, &TuyaSigner::Query::value_type::first);
    std::string text;
    for (const auto &[key, value] : query)
        text += (text.empty() ? "" : "&") + write(key) + "=" + write(value);
    return text.empty() ? path : path + "?" + text;
}

} // namespace

TuyaSigner::TuyaSigner(std::string accessId, std::string accessSecret)
    : m_accessId(std::move(accessId))
    , m_accessSecret(std::move(accessSecret))
{
}

std::string TuyaSigner::requestPath(const std::string &path, Query query)
{
    return withQuery(path, std::move(query), [](const std::string &text) { return text; });
}

std::string TuyaSigner::sentTarget(const std::string &encodedPath, Query query)
{
    return withQuery(encodedPath, std::move(query), [](const std::string &text) { return percentEncoded(text); });
}

std::string TuyaSigner::contentHash(std::string_view body)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(bytesOf(body), body.size(), digest.data());
    return hex(digest.data(), digest.size(), "0123456789abcdef");
}

std::string TuyaSigner::stringToSign(std::string_view method, std::string_view contentHash, std::string_view requestPath)
{
    std::string text(method);
    // The double line break leaves the signed headers' line empty; without it the path would move
    // up a line and the signature would differ.
    text.append("\n").append(contentHash).append("\n\n").append(requestPath);
    return text;
}

std::string TuyaSigner::hmacHex(std::string_view key, std::string_view message)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // HMAC sets length to the bytes it wrote, 32 for SHA-256, so the result has 64 digits although
    // the buffer is larger.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytesOf(message), message.size(), digest.data(),
              &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    return hex(digest.data(), length, "0123456789ABCDEF");
}

std::string TuyaSigner::sign(std::string_view method, std::string_view requestPath, std::string_view body,
                             std::string_view token, std::string_view milliseconds) const
{
    std::string input = m_accessId;
    // Joined without separators, so an empty token adds nothing and the time follows the access ID
    // directly.
    input.append(token).append(milliseconds).append(stringToSign(method, contentHash(body), requestPath));
    return hmacHex(m_accessSecret, input);
}

} // namespace domila
