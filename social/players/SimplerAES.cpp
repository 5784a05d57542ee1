/*
 * Turns texts or bytes into self-contained encrypted messages and back. The text overloads only
 * add Base64 around the byte overloads; encryption ends in the overload that takes an IV, and
 * decryption splits that IV off the front again. The default constructor copies the key from
 * ConfiguredKey, which gets it through ReadKey.
 */
#include "social/players/SimplerAES.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/EmbeddedContent.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Log.h"

namespace Brakken {

SimplerAES::SimplerAES() : m_Key(ConfiguredKey()) {}

// Two calls with the same text give different results, because the byte overload draws a new IV;
// compare decrypted texts, not messages.
std::string SimplerAES::Encrypt(std::string_view text) const {
    return engine::Base64::Encode(Encrypt(engine::Crypto::Bytes(text)));
}

std::optional<std::string> SimplerAES::Decrypt(std::string_view text) const {
    const std::optional<std::vector<std::uint8_t>> message = engine::Base64::Decode(text);
    if (!message) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> plain = Decrypt(*message);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::vector<std::uint8_t> SimplerAES::Encrypt(std::span<const std::uint8_t> plain) const {
    IV iv;
    const std::vector<std::uint8_t> random = engine::Crypto::RandomBytes(iv.size());
    std::copy(random.begin(), random.end(), iv.begin());
    return Encrypt(plain, iv);
}

std::vector<std::uint8_t> SimplerAES::Encrypt(std::span<const std::uint8_t> plain, const IV& iv) const {
    std::vector<std::uint8_t> cipher;
    std::string error;
    engine::Crypto::Aes256CbcEncrypt(m_Key, iv, plain, cipher, error);  // sizes are fixed: cannot fail
    // The padding adds 1 to 16 bytes, so 5 plain bytes give 16 + 16 = 32 message bytes, and 16
    // plain bytes give 16 + 32 = 48.
    std::vector<std::uint8_t> message(iv.begin(), iv.end());
    message.insert(message.end(), cipher.begin(), cipher.end());
    return message;
}

// Even an empty plain text is padded to a whole block, so 32 bytes is the shortest possible
// message. The size check also keeps the split into IV and ciphertext inside the span.
std::optional<std::vector<std::uint8_t>> SimplerAES::Decrypt(std::span<const std::uint8_t> message) const {
    // At least the IV and one block.
    if (message.size() < 2 * engine::Crypto::kAesBlockBytes) return std::nullopt;
    std::vector<std::uint8_t> plain;
    std::string error;
    if (!engine::Crypto::Aes256CbcDecrypt(m_Key, message.first(engine::Crypto::kAesBlockBytes),
                                          message.subspan(engine::Crypto::kAesBlockBytes), plain, error))
        return std::nullopt;
    return plain;
}

bool SimplerAES::ReadKey(std::string_view configuration, Key& key, std::string& error) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // then fails the object test.
    const nlohmann::json doc = nlohmann::json::parse(configuration.begin(), configuration.end(), nullptr, false);
    if (!doc.is_object()) {
        error = "not a JSON object";  // the parser's message could quote the key: not passed on
        return false;
    }
    // Extra fields are refused, so a misspelled name is reported as such instead of as a missing
    // key.
    for (const auto& item : doc.items()) {
        if (item.key() != "m_Key") {
            error = "unknown field '" + item.key() + "'";
            return false;
        }
    }
    const auto it = doc.find("m_Key");
    if (it == doc.end() || !it->is_string()) {
        error = "m_Key: expected the Base64 text of 32 bytes";
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Base64::Decode(it->get<std::string>());
    if (!bytes || bytes->size() != key.size()) {
        error = "m_Key: expected the Base64 text of 32 bytes";
        return false;
    }
    // Written only after every check has passed, so a failed read leaves the caller's key as it
    // was.
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return true;
}

const SimplerAES::Key& SimplerAES::ConfiguredKey() {
    // The static's initialiser runs at the first call only, so a file changed later in the run has
    // no effect.
    static const Key key = [] {
        Key k{};
        std::string error;
        if (const std::optional<std::string> text = engine::Resources::LoadText(CONFIGURATION_PATH)) {
            if (ReadKey(*text, k, error)) return k;
            engine::Log::Error(std::string(CONFIGURATION_PATH) + ": " + error + ", the built-in key is used");
        } else {
            engine::Log::Error(std::string(CONFIGURATION_PATH) + ": the file is missing, the built-in key is used");
        }
        if (!ReadKey(EmbeddedContent(CONFIGURATION_PATH), k, error))
            engine::Log::Error(std::string("<built-in ") + CONFIGURATION_PATH + ">: " + error);
        return k;
    }();
    return key;
}

}  // namespace Brakken
