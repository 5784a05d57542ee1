#pragma once
// The cipher for the ids that social accounts exchange with a score database: AES-256 in CBC
// mode with PKCS #7 padding. Every message gets a fresh random 16-byte IV, written before the
// ciphertext; text messages are the Base64 form (standard alphabet, padded) of IV + ciphertext.
//
// The key is a setting: the Base64 text "m_Key" of 32 bytes in "Configurations/SocialCipher",
// read once per run (the copy built into the game when the file is missing or invalid). The key
// is never written to the log.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utilities/Crypto.h"

namespace Brakken {

class SimplerAES {
public:
    static constexpr const char* CONFIGURATION_PATH = "Configurations/SocialCipher";
    using Key = std::array<std::uint8_t, engine::Crypto::kAesKeyBytes>;
    using IV = std::array<std::uint8_t, engine::Crypto::kAesBlockBytes>;

    // With the configured key.
    SimplerAES();
    explicit SimplerAES(const Key& key) : m_Key(key) {}

    std::string Encrypt(std::string_view text) const;
    // The text, or nullopt for input that is not Base64, too short, not a message of this key
    // or damaged.
    std::optional<std::string> Decrypt(std::string_view text) const;

    // IV + ciphertext, with a random IV.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
    // IV + ciphertext with the IV given (known-answer checks).
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, const IV& iv) const;
    std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> message) const;

    // The configured key (read at the first call of the run).
    static const Key& ConfiguredKey();
    // Reads a configuration text's key; false with the reason (which never holds the key) when
    // the text is not an object with the Base64 text of 32 bytes as "m_Key".
    static bool ReadKey(std::string_view configuration, Key& key, std::string& error);

private:
    Key m_Key;
};

}  // namespace Brakken
