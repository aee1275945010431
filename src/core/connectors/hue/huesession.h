#pragma once

#include "core/net/httpsession.h"

#include <memory>
#include <string>
#include <string_view>

namespace domila {

// The HTTP sessions of Hue bridges: one libcurl connection pool per bridge host and trust setting, kept
// for the whole process so the TLS connection to a bridge stays open between listings.
namespace HueSession {

inline constexpr const char *serviceName = "Philips Hue";
// Testing and advanced set-ups: one libcurl connect-to entry ("bridge.local:443:127.0.0.1:8443") that
// sends the bridge's requests elsewhere while the address, and so every trust decision, stays the same.
inline constexpr const char *connectToSetting = "DOMILA_HUE_CONNECT_TO";
// The connection setting that holds the bridge's pinned key, recorded when it was paired or first listed.
inline constexpr const char *certificateSetting = "cert_sha256";

// Local-network names (".local") and private IPv4 addresses. A bridge there presents a self-signed
// certificate, which is trusted on first use; anywhere else certificates are checked as usual.
[[nodiscard]] bool isLocal(std::string_view host);

// Throws a DomilaError unless host is a bare host name or address that makes a valid https address.
void checkHost(const std::string &host);

// The session for a bridge host, created on first use. With pinnedKey (Base64 of the SHA-256 of the
// DER public key) the bridge must present exactly that key, whatever its certificate says.
[[nodiscard]] std::shared_ptr<HttpSession> shared(const std::string &host, const std::string &pinnedKey = {});

// The public key the bridge at host presents now, accepting its certificate as shared(host) does.
[[nodiscard]] std::string presentedKey(const std::string &host);

} // namespace HueSession

} // namespace domila
