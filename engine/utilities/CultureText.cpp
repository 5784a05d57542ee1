/*
 * Sorts UTF-8 texts by a language's collation and lower-cases them, both through ICU. The
 * constructor tries the code's own collator, then the root locale's; Compare uses the one it got
 * and falls back to byte order if there is none or ICU reports an error. Lower-casing needs no
 * CultureCompare object.
 */
#include "engine/utilities/CultureText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include "engine/utilities/Log.h"

namespace engine {

// Defined here so that users of the header need no ICU includes. The collator stays null when
// neither locale gives one.
struct CultureCompare::Impl {
    std::unique_ptr<icu::Collator> collator;
};

namespace {

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    // Tertiary strength: letter case counts.
    collator->setStrength(icu::Collator::TERTIARY);
    return collator;
}

// A culture is made of a code whose language ICU knows.
bool KnownCulture(const icu::Locale& locale) {
    if (locale.isBogus() || locale.getLanguage()[0] == '\0') return false;
    // A well-formed tag can still name an unknown language; ICU then returns an empty three-letter
    // code.
    return locale.getISO3Language()[0] != '\0';
}

}  // namespace

CultureCompare::CultureCompare(std::string_view languageCode) : m_Impl(std::make_shared<Impl>()) {
    // The ICU call needs a terminated string, which a string_view does not promise.
    const std::string code(languageCode);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(code.c_str(), status);
    if (!code.empty() && U_SUCCESS(status) && KnownCulture(locale)) {
        m_Impl->collator = MakeCollator(locale);
        m_bInvariant = m_Impl->collator == nullptr;
    }
    // m_bInvariant stays true on this path, as the rules are no longer those of the code.
    if (!m_Impl->collator) m_Impl->collator = MakeCollator(icu::Locale::getRoot());
    if (!m_Impl->collator) Log::Error("CultureCompare: no collation could be made; texts compare by their bytes");
}


int CultureCompare::Compare(std::string_view a, std::string_view b) const {
    // m_Impl itself is null in an object that has been moved from.
    if (!m_Impl || !m_Impl->collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = m_Impl->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                                  icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string CultureText::ToLowerInvariant(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The root locale is named because the default one may differ: under Turkish rules "I" becomes
    // a dotless letter and not "i".
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace engine
