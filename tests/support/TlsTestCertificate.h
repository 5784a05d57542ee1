#pragma once
// A throw-away TLS certificate for the loopback HTTPS servers of the tests and benchmarks: a
// fresh P-256 key and a self-signed certificate for 127.0.0.1 and localhost, valid for a day.
// Its PEM file is what the client trusts (engine::HttpRequest::SetTrustedCaFile).
#include <filesystem>
#include <memory>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "tests/support/TempDir.h"

namespace testing_support {

class TlsTestCertificate {
public:
    TlsTestCertificate();
    ~TlsTestCertificate();
    TlsTestCertificate(const TlsTestCertificate&) = delete;
    TlsTestCertificate& operator=(const TlsTestCertificate&) = delete;

    X509* Certificate() const { return m_Certificate; }
    EVP_PKEY* Key() const { return m_Key; }
    // The certificate as a PEM file.
    const std::filesystem::path& CertificateFile() const { return m_File; }

private:
    TempDir m_Folder;
    EVP_PKEY* m_Key = nullptr;
    X509* m_Certificate = nullptr;
    std::filesystem::path m_File;
};

}  // namespace testing_support
