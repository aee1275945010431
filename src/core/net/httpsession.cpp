#include "core/net/httpsession.h"

#include "core/model/domilaerror.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string_view>

namespace domila {

namespace {

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using StringList = HeaderList;

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Taking fewer bytes than offered makes libcurl end the transfer.
size_t appendToBody(char *data, size_t size, size_t count, void *answer)
{
    auto *response = static_cast<HttpSession::Response *>(answer);
    const size_t length = size * count;
    if (length > HttpSession::maxAnswerBytes - response->body.size()) {
        response->tooLarge = true;
        return 0;
    }
    response->body.append(data, length);
    return length;
}

// DOMILA_CA_FILE adds an authority to the system ones, so test servers and private hubs can be trusted
// without losing the public ones. Read per connection: the variable may change while the program runs.
CURLcode trustExtraAuthority(CURL *, void *sslContext, void *)
{
    const char *file = std::getenv("DOMILA_CA_FILE");
    if (!file || !*file)
        return CURLE_OK;
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    return X509_STORE_load_file(store, file) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

void appendHeader(curl_slist *list, const std::string &line)
{
    if (!curl_slist_append(list, line.c_str()))
        throw std::bad_alloc();
}

HeaderList headerList(const HttpSession::Request &request)
{
    // An empty "Expect:" stops libcurl from waiting for "100 Continue" before sending a body.
    HeaderList list(curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);
    if (!list)
        throw std::bad_alloc();
    // Without a length, servers that expect a body for these methods wait for one until they give up.
    if (!request.body && request.method != "GET" && request.method != "HEAD")
        appendHeader(list.get(), "Content-Length: 0");
    for (const auto &[name, value] : request.headers) {
        // libcurl drops "Name:" with nothing after it; "Name;" is how it sends an empty value.
        appendHeader(list.get(), value.empty() ? name + ";" : name + ": " + value);
    }
    return list;
}

StringList stringList(const std::vector<std::string> &entries)
{
    StringList list(nullptr, &curl_slist_free_all);
    for (const auto &entry : entries) {
        curl_slist *head = curl_slist_append(list.get(), entry.c_str());
        if (!head)
            throw std::bad_alloc();
        (void)list.release();
        list.reset(head);
    }
    return list;
}

// Base64 of the SHA-256 of the certificate's DER SubjectPublicKeyInfo, as libcurl's "sha256//" pins write it.
std::optional<std::string> publicKeySha256(std::string_view pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
    if (!certificate)
        return std::nullopt;
    unsigned char *der = nullptr;
    const int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate.get()), &der);
    if (length <= 0)
        return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    const bool hashed =
        EVP_Digest(der, static_cast<size_t>(length), digest.data(), &digestLength, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!hashed)
        return std::nullopt;
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64{};
    const int written = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digestLength));
    return std::string(reinterpret_cast<const char *>(base64.data()), static_cast<size_t>(written));
}

// The server's own certificate is the first of the chain libcurl reports; its "Cert:" field is PEM.
std::optional<std::string> peerPublicKeySha256(CURL *curl)
{
    curl_certinfo *chain = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CERTINFO, &chain) != CURLE_OK || !chain || chain->num_of_certs < 1)
        return std::nullopt;
    constexpr std::string_view label = "Cert:";
    for (const curl_slist *field = chain->certinfo[0]; field; field = field->next) {
        const std::string_view text(field->data);
        if (text.starts_with(label))
            return publicKeySha256(text.substr(label.size()));
    }
    return std::nullopt;
}

// Certificates are reported only by a handshake of this very transfer: no reused connection or session.
void askForPeerCertificate(CURL *curl)
{
    curl_easy_setopt(curl, CURLOPT_CERTINFO, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_SESSIONID_CACHE, 0L);
}

void applyTlsPolicy(CURL *curl, const HttpSession::TlsPolicy &policy)
{
    // Without peer verification the pinned key is the identity, so the name check goes too.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, policy.verifyPeer ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, policy.verifyPeer ? 2L : 0L);
    if (!policy.pinnedPublicKey.empty())
        curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, policy.pinnedPublicKey.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &trustExtraAuthority);
}

int stopWhenCancelled(void *cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool> *>(cancelled)->load() ? 1 : 0;
}

// libcurl asks at least once a second, also while it waits for an answer.
void watchCancellation(CURL *curl, const std::atomic<bool> *cancelled)
{
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &stopWhenCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancelled);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Header lines arrive one at a time; a status line starts the head of another answer (after a redirect).
size_t keepRetryAfter(char *data, size_t size, size_t count, void *answer)
{
    auto *response = static_cast<HttpSession::Response *>(answer);
    const std::string_view line(data, size * count);
    constexpr std::string_view name = "retry-after:";
    if (line.starts_with("HTTP/"))
        response->retryAfter.reset();
    else if (startsWithNoCase(line, name)) {
        std::string_view value = line.substr(name.size());
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r\n");
        response->retryAfter = first == std::string_view::npos ? std::string() : std::string(value.substr(first, last - first + 1));
    }
    return size * count;
}

int stopWhenAsked(void *stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::stop_token *>(stop)->stop_requested() ? 1 : 0;
}

// What a stream's write callback needs: the handlers, and where an answer that is no stream goes.
struct StreamState {
    CURL *curl;
    const HttpSession::StreamHandlers &handlers;
    HttpSession::Response &response;
    std::optional<bool> streaming;
    // What a handler threw; it may not pass through libcurl, so it is thrown again once the transfer ended.
    std::exception_ptr failure;
};

size_t passOnStream(char *data, size_t size, size_t count, void *context)
{
    auto *state = static_cast<StreamState *>(context);
    try {
        if (!state->streaming) {
            long status = 0;
            curl_easy_getinfo(state->curl, CURLINFO_RESPONSE_CODE, &status);
            state->streaming = status >= 200 && status <= 299;
            if (*state->streaming)
                state->handlers.onOpen();
        }
        if (!*state->streaming)
            return appendToBody(data, size, count, &state->response);
        state->handlers.onData(std::string_view(data, size * count));
        return size * count;
    } catch (...) {
        state->failure = std::current_exception();
        return 0;
    }
}

} // namespace

struct HttpSession::Share {
    Share()
        : handle(curl_share_init())
    {
        if (!handle)
            throw std::bad_alloc();
        curl_share_setopt(handle, CURLSHOPT_LOCKFUNC, &Share::lock);
        curl_share_setopt(handle, CURLSHOPT_UNLOCKFUNC, &Share::unlock);
        curl_share_setopt(handle, CURLSHOPT_USERDATA, this);
        for (auto data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
            curl_share_setopt(handle, CURLSHOPT_SHARE, data);
    }
    ~Share() { curl_share_cleanup(handle); }
    Share(const Share &) = delete;
    Share &operator=(const Share &) = delete;

    static void lock(CURL *, curl_lock_data data, curl_lock_access, void *share)
    {
        static_cast<Share *>(share)->locks.at(data).lock();
    }
    static void unlock(CURL *, curl_lock_data data, void *share)
    {
        static_cast<Share *>(share)->locks.at(data).unlock();
    }

    CURLSH *handle;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

HttpSession::HttpSession()
    : HttpSession(TlsPolicy{})
{
}

HttpSession::HttpSession(TlsPolicy policy)
    : m_policy(std::move(policy))
{
    initialiseCurlOnce();
    m_share = std::make_unique<Share>();
}

HttpSession::~HttpSession() = default;

std::shared_ptr<HttpSession> HttpSession::shared()
{
    static const auto session = std::make_shared<HttpSession>();
    return session;
}

// Everything a transfer of this session sets, the same for plain requests and streams.
struct HttpSession::Transfer {
    Transfer(const HttpSession &session, const Request &request)
        : easy(curl_easy_init(), &curl_easy_cleanup)
        , headers(headerList(request))
        , connectTo(stringList(session.m_policy.connectTo))
    {
        if (!easy)
            throw std::bad_alloc();
        CURL *curl = easy.get();
        curl_easy_setopt(curl, CURLOPT_SHARE, session.m_share->handle);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // A base address from settings must never make us read local files or speak other protocols.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        if (request.body) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        }
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText.data());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &keepRetryAfter);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
        applyTlsPolicy(curl, session.m_policy);
        if (connectTo)
            curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo.get());
    }

    Response &finish(CURLcode result)
    {
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        if (result != CURLE_OK)
            response.error = errorText[0] ? std::string(errorText.data()) : std::string(curl_easy_strerror(result));
        return response;
    }

    EasyHandle easy;
    HeaderList headers;
    StringList connectTo;
    Response response;
    std::array<char, CURL_ERROR_SIZE> errorText{};
};

HttpSession::Response HttpSession::perform(const Request &request) const
{
    Transfer transfer(*this, request);
    CURL *curl = transfer.easy.get();
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendToBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer.response);
    if (request.readPeerPublicKey)
        askForPeerCertificate(curl);
    if (request.cancelled)
        watchCancellation(curl, request.cancelled);

    Response &response = transfer.finish(curl_easy_perform(curl));
    if (!response.error && request.readPeerPublicKey)
        response.peerPublicKeySha256 = peerPublicKeySha256(curl);
    return std::move(response);
}

HttpSession::Response HttpSession::stream(const Request &request, const StreamHandlers &handlers, std::stop_token stop) const
{
    Transfer transfer(*this, request);
    CURL *curl = transfer.easy.get();
    StreamState state{curl, handlers, transfer.response, std::nullopt};
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPIDLE, 30L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPINTVL, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &passOnStream);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // libcurl asks at least once a second, also while the stream is quiet.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &stopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    const CURLcode result = curl_easy_perform(curl);
    if (state.failure)
        std::rethrow_exception(state.failure);
    return std::move(transfer.finish(result));
}

void checkTransfer(const HttpSession::Response &response, std::string_view service)
{
    if (response.tooLarge)
        throw DomilaError::message(std::string(service) + " answered with more data than expected.");
    if (response.error)
        throw DomilaError::message(std::string(service) + " unreachable: " + *response.error);
}

} // namespace domila
