/*
 * Generates a key, fills in a certificate, signs it with that same key and writes it as PEM into
 * the object's own temporary folder. The signature covers the fields and extensions, so X509_sign
 * comes after all of them. The destructor frees the key and the certificate.
 */
#include "tests/support/TlsTestCertificate.h"

#include <cstdio>
#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace testing_support {

namespace {

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself. The "hash" value is
    // computed from the subject's public key, so the key must be set before that extension is
    // added.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || X509_add_ext(certificate, extension, -1) != 1) throw std::runtime_error("certificate extension refused");
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

}  // namespace

TlsTestCertificate::TlsTestCertificate() : m_File(m_Folder.Path() / "certificate.pem") {
    m_Key = EVP_EC_gen("P-256");
    m_Certificate = X509_new();
    if (!m_Key || !m_Certificate) throw std::runtime_error("test certificate: no key");
    long serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof(serial));
    // The field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(m_Certificate, 2);
    // The mask clears the sign and upper bits, leaving a serial from 0 to 2147483647.
    ASN1_INTEGER_set(X509_get_serialNumber(m_Certificate), serial & 0x7FFFFFFF);
    // Starting a minute in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(m_Certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(m_Certificate), 24 * 60 * 60);
    X509_set_pubkey(m_Certificate, m_Key);
    X509_NAME* name = X509_get_subject_name(m_Certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(m_Certificate, name);
    AddExtension(m_Certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(m_Certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(m_Certificate, NID_subject_key_identifier, "hash");
    AddExtension(m_Certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (X509_sign(m_Certificate, m_Key, EVP_sha256()) == 0) throw std::runtime_error("test certificate: not signed");
    std::FILE* out = std::fopen(m_File.c_str(), "w");
    if (!out || PEM_write_X509(out, m_Certificate) != 1) throw std::runtime_error("test certificate: not written");
    std::fclose(out);
}

TlsTestCertificate::~TlsTestCertificate() {
    X509_free(m_Certificate);
    EVP_PKEY_free(m_Key);
}

}  // namespace testing_support
