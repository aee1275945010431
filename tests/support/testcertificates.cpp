/*
 * Builds a throwaway certificate chain with OpenSSL and writes it as PEM files. The constructor
 * makes the folder, then a self-signed authority, then a server certificate signed with the
 * authority's key, and finally the files and the pin of the server key. A failed check becomes an
 * exception that names the step. Keys and certificates sit in unique_ptrs with OpenSSL's own free
 * functions, so a throw releases them.
 */
#include "support/testcertificates.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

namespace domila::test {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Extensions = std::vector<std::pair<int, std::string>>;

void check(bool ok, const char *step)
{
    if (!ok)
        throw std::runtime_error(std::string("making test certificates failed: ") + step);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

// The issuer is the certificate itself when none is given.
void addExtension(X509 *certificate, X509 *issuer, int nid, const std::string &value)
{
    X509V3_CTX context;
    // The context is what hash and keyid:always are computed from: the first uses the subject's
    // public key, the second the issuer's subject key identifier. The key, and for a self-signed
    // certificate the subject key identifier, must therefore be set already.
    X509V3_set_ctx(&context, issuer ? issuer : certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the original is freed here, before check can throw.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    check(added, "adding an extension");
}

// A random positive serial, so certificates of different runs never look alike to a cache.
void setRandomSerial(X509 *certificate)
{
    std::uint32_t serial = 0;
    check(RAND_bytes(reinterpret_cast<unsigned char *>(&serial), sizeof serial) == 1, "serial");
    // Shifting and adding one maps the 32 random bits to 1 through 2^31: 0 gives 1 and 0xFFFFFFFF
    // gives 0x80000000, so the sum neither overflows nor becomes zero.
    check(ASN1_INTEGER_set_int64(X509_get_serialNumber(certificate), (serial >> 1) + 1) == 1, "serial");
}

// With a null issuer the subject name doubles as the issuer name, and issuerKey must then be the
// certificate's own key for it to be self-signed.
Certificate issue(const std::string &commonName, EVP_PKEY *key, X509 *issuer, EVP_PKEY *issuerKey,
                  const Extensions &extensions)
{
    Certificate certificate(X509_new(), &X509_free);
    X509 *x509 = certificate.get();
    check(x509 && X509_set_version(x509, X509_VERSION_3) == 1, "certificate");
    setRandomSerial(x509);
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
    check(X509_set_pubkey(x509, key) == 1, "public key");
    X509_NAME *subject = X509_get_subject_name(x509);
    check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char *>(commonName.c_str()), -1, -1, 0)
              == 1,
          "subject");
    check(X509_set_issuer_name(x509, issuer ? X509_get_subject_name(issuer) : subject) == 1, "issuer");
    for (const auto &[nid, value] : extensions)
        addExtension(x509, issuer, nid, value);
    // Signed last, because the signature covers the fields and extensions set above. X509_sign
    // returns the signature's size, hence the test for more than zero.
    check(X509_sign(x509, issuerKey, EVP_sha256()) > 0, "signature");
    return certificate;
}

std::string subjectAltNames(const std::vector<std::string> &names)
{
    std::string list;
    for (const auto &name : names) {
        std::array<unsigned char, 16> address{};
        const bool isAddress = inet_pton(AF_INET, name.c_str(), address.data()) == 1
            || inet_pton(AF_INET6, name.c_str(), address.data()) == 1;
        list += (list.empty() ? "" : ",") + std::string(isAddress ? "IP:" : "DNS:") + name;
    }
    return list;
}

std::string keyPin(EVP_PKEY *key)
{
    unsigned char *der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself, so it has to be released with
    // OPENSSL_free; that happens before the hash result is checked.
    const int length = i2d_PUBKEY(key, &der);
    check(length > 0, "encoding the public key");
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    const bool hashed =
        EVP_Digest(der, static_cast<size_t>(length), digest.data(), &digestLength, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    check(hashed, "hashing the public key");
    // Base64 turns 3 bytes into 4 characters and EVP_EncodeBlock adds a terminating zero: 89 bytes
    // for the 64-byte maximum, while SHA-256's 32 bytes take 44 characters.
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64{};
    EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digestLength));
    return "sha256//" + std::string(reinterpret_cast<const char *>(base64.data()));
}

template<typename Write>
void writePem(const std::filesystem::path &file, Write write)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(file.c_str(), "w"), &BIO_free);
    check(bio && write(bio.get()) == 1, "writing a PEM file");
}

} // namespace

TestCertificates::TestCertificates(const std::vector<std::string> &serverNames)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "domila-certificates-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    m_directory = pattern;

    const Key authorityKey = newKey();
    const Certificate authority = issue("Domila Test Authority", authorityKey.get(), nullptr, authorityKey.get(),
                                        {{NID_basic_constraints, "critical,CA:TRUE"},
                                         {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                         {NID_subject_key_identifier, "hash"},
                                         {NID_authority_key_identifier, "keyid:always"}});
    const Key serverKey = newKey();
    // at(0) throws for an empty list; otherwise the first name also becomes the common name.
    const Certificate server = issue(serverNames.at(0), serverKey.get(), authority.get(), authorityKey.get(),
                                     {{NID_basic_constraints, "critical,CA:FALSE"},
                                      {NID_key_usage, "critical,digitalSignature"},
                                      {NID_ext_key_usage, "serverAuth"},
                                      {NID_subject_alt_name, subjectAltNames(serverNames)},
                                      {NID_subject_key_identifier, "hash"},
                                      {NID_authority_key_identifier, "keyid:always"}});

    writePem(authorityFile(), [&](BIO *bio) { return PEM_write_bio_X509(bio, authority.get()); });
    writePem(serverCertificateFile(), [&](BIO *bio) { return PEM_write_bio_X509(bio, server.get()); });
    writePem(serverKeyFile(), [&](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    m_serverKeyPin = keyPin(serverKey.get());
}

TestCertificates::~TestCertificates()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
}

} // namespace domila::test
