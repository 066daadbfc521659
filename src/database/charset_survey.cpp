#include "database/charset_survey.h"

#include <algorithm>

void CharsetSurvey::note(const std::string& text) {
    for (const char c : text) {
        int32_t& first = firstRecord_[static_cast<unsigned char>(c)];
        if (first < 0) first = records_;
    }
}

void CharsetSurvey::add(const std::string& word, const std::string& translation) {
    note(word);
    note(translation);
    if (keepPairs_) {
        if (records_ > 0 && word != previous_) {
            // Words are at most a record field long, far below what the sizes hold.
            const auto [earlierEnd, laterEnd] =
                std::mismatch(previous_.begin(), previous_.end(), word.begin(), word.end());
            pairs_.push_back({bytes_.size(), static_cast<uint16_t>(previous_.end() - earlierEnd),
                              static_cast<uint16_t>(word.end() - laterEnd), records_ - 1});
            bytes_.append(earlierEnd, previous_.end());
            bytes_.append(laterEnd, word.end());
        }
        previous_ = word;
    }
    ++records_;
}
