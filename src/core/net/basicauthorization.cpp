/*
 * Joins the credentials with a colon and encodes them through OpenSSL into a header value.
 */
#include "core/net/basicauthorization.h"

#include <openssl/evp.h>

#include <vector>

namespace domila {

std::string basicAuthorization(const std::string &user, const std::string &password)
{
    const std::string bytes = user + ":" + password;
    // Four characters for each three bytes begun, plus the NUL that EVP_EncodeBlock writes: 10
    // bytes need 17.
    std::vector<unsigned char> encoded(4 * ((bytes.size() + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
    return "Basic " + std::string(reinterpret_cast<const char *>(encoded.data()), static_cast<std::size_t>(length));
}

} // namespace domila
