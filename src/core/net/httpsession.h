#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace domila {

// Performs HTTP(S) requests with libcurl. Requests through one session share connections, DNS answers
// and TLS sessions, so a host is not dialled afresh each time. Safe to use from any number of threads.
class HttpSession {
public:
    struct TlsPolicy {
        bool verifyPeer = true;
        // libcurl's form "sha256//<base64>"; empty pins nothing. Enforced even without peer verification.
        std::string pinnedPublicKey;
        // libcurl's CURLOPT_CONNECT_TO entries "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT": the address
        // keeps its name (and so its certificate checks) while the connection goes elsewhere.
        std::vector<std::string> connectTo;
    };

    struct Request {
        std::string method = "GET";
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::optional<std::string> body;
        std::chrono::milliseconds timeout{15000};
        // Asks for Response::peerPublicKeySha256; costs a fresh connection and a full TLS handshake.
        bool readPeerPublicKey = false;
        // When set and it turns true, the transfer stops and the request fails.
        const std::atomic<bool> *cancelled = nullptr;
    };

    // No service answer is this large; one that is, is refused before more of it is held in memory.
    static constexpr std::size_t maxAnswerBytes = std::size_t{64} << 20;

    struct Response {
        long status = 0;
        std::string body;
        // Set when the transfer itself failed: libcurl's own words.
        std::optional<std::string> error;
        // The answer went past maxAnswerBytes; the transfer was stopped and the body is incomplete.
        bool tooLarge = false;
        // The answer's Retry-After header as sent (seconds or an HTTP date), when it has one.
        std::optional<std::string> retryAfter;
        // Base64 of the SHA-256 of the server's DER public key (a pin without "sha256//"), when asked for.
        std::optional<std::string> peerPublicKeySha256;
    };

    HttpSession();
    explicit HttpSession(TlsPolicy policy);
    ~HttpSession();
    HttpSession(const HttpSession &) = delete;
    HttpSession &operator=(const HttpSession &) = delete;

    // The process-wide session with ordinary certificate verification.
    [[nodiscard]] static std::shared_ptr<HttpSession> shared();

    [[nodiscard]] const TlsPolicy &tlsPolicy() const { return m_policy; }
    [[nodiscard]] Response perform(const Request &request) const;

    // An answer that goes on for as long as the server keeps it open (an event stream). The pieces of a
    // 2xx answer go to onData as they arrive, after onOpen once its head is in; any other answer is kept
    // in the body. Ends when the server ends it, or within a second of a stop. The request's timeout
    // applies to connecting only; a peer gone silent is noticed by TCP keep-alive.
    struct StreamHandlers {
        std::function<void()> onOpen;
        std::function<void(std::string_view)> onData;
    };
    [[nodiscard]] Response stream(const Request &request, const StreamHandlers &handlers, std::stop_token stop) const;

private:
    struct Share;
    struct Transfer;

    TlsPolicy m_policy;
    std::unique_ptr<Share> m_share;
};

// Throws the DomilaError a user sees when the transfer of an answer from service failed: too large,
// or "<service> unreachable: <libcurl's words>".
void checkTransfer(const HttpSession::Response &response, std::string_view service);

} // namespace domila
