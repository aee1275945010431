#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace domila {

// Signs Tuya OpenAPI calls: HMAC-SHA256 with the project's access secret over the access ID, the
// token, the time and a digest of the request. The secret never leaves this object.
class TuyaSigner {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;

    TuyaSigner(std::string accessId, std::string accessSecret);

    [[nodiscard]] const std::string &accessId() const { return m_accessId; }

    // The path with the query sorted by key and nothing encoded: the service decodes what it is sent
    // and signs that text, so a key or value holding "+", "/" or "=" is signed as it reads.
    [[nodiscard]] static std::string requestPath(const std::string &path, Query query);
    // What goes on the wire for the same request: the path as given (its segments already encoded) and
    // the query in the signed order, each key and value percent-encoded, so a "+" stays data.
    [[nodiscard]] static std::string sentTarget(const std::string &encodedPath, Query query);
    // SHA-256 of the body in lower-case hexadecimal; an empty body hashes zero bytes.
    [[nodiscard]] static std::string contentHash(std::string_view body);
    // Method, content hash, the (empty) signed headers and the request path, one per line.
    [[nodiscard]] static std::string stringToSign(std::string_view method, std::string_view contentHash,
                                                  std::string_view requestPath);
    // HMAC-SHA256 of message under key in upper-case hexadecimal.
    [[nodiscard]] static std::string hmacHex(std::string_view key, std::string_view message);

    // The "sign" header of one call; token and body are empty when the call has none.
    [[nodiscard]] std::string sign(std::string_view method, std::string_view requestPath, std::string_view body,
                                   std::string_view token, std::string_view milliseconds) const;

private:
    std::string m_accessId;
    std::string m_accessSecret;
};

} // namespace domila
