#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace domila::test {

// A certificate authority made for one test and a server certificate it signed, as PEM files in a
// fresh temporary folder that goes away with the object.
class TestCertificates {
public:
    // serverNames are IP addresses or DNS names, all put in the server certificate.
    explicit TestCertificates(const std::vector<std::string> &serverNames = {"127.0.0.1"});
    ~TestCertificates();
    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    [[nodiscard]] std::filesystem::path authorityFile() const { return m_directory / "authority.pem"; }
    [[nodiscard]] std::filesystem::path serverCertificateFile() const { return m_directory / "server.pem"; }
    [[nodiscard]] std::filesystem::path serverKeyFile() const { return m_directory / "server-key.pem"; }
    // The server's public key in libcurl's pinning form: "sha256//" + Base64 of SHA-256 of the DER key.
    [[nodiscard]] const std::string &serverKeyPin() const { return m_serverKeyPin; }

private:
    std::filesystem::path m_directory;
    std::string m_serverKeyPin;
};

} // namespace domila::test
