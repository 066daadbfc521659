#include "database/charset_survey.h"

#include <algorithm>

void CharsetSurvey::note(std::string_view text) {
    for (const char c : text) {
        int32_t& first = firstRecord_[static_cast<unsigned char>(c)];
        if (first < 0) first = records_;
    }
}

void CharsetSurvey::add(std::string_view word, std::string_view translation) {
    note(translation);
    if (!keepPairs_) {
        note(word);
    } else {
        const auto [earlierEnd, laterEnd] =
            std::mismatch(previous_.begin(), previous_.end(), word.begin(), word.end());
        // The beginning shared with the previous word has been noted already.
        note(word.substr(laterEnd - word.begin()));
        if (records_ > 0 && (earlierEnd != previous_.end() || laterEnd != word.end())) {
            // Words are at most a record field long, far below what the sizes hold.
            pairs_.push_back({bytes_.size(), static_cast<uint16_t>(previous_.end() - earlierEnd),
                              static_cast<uint16_t>(word.end() - laterEnd), records_ - 1});
            bytes_.append(earlierEnd, previous_.end());
            bytes_.append(laterEnd, word.end());
        }
        previous_.assign(word);
    }
    ++records_;
}
