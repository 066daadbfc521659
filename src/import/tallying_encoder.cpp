#include "import/tallying_encoder.h"

std::string TallyingEncoder::encode(std::string_view utf8) {
    EncodedText encoded = encoder_.encode(utf8);
    for (const Substitution& substitution : encoded.substitutions) {
        Tally& tally = tally_[substitution.character];
        tally.spelling = substitution.transliterated ? substitution.spelling : "?";
        ++tally.count;
    }
    return std::move(encoded.bytes);
}
