#include "database/charset_survey.h"

#include <algorithm>
#include <functional>
#include <string_view>

CharsetSurvey::CharsetSurvey()
    : distinct_(0, PairHash{&pairs_}, PairEqual{&pairs_}) {
    firstRecord_.fill(-1);
}

size_t CharsetSurvey::PairHash::operator()(size_t i) const {
    const WordPair& pair = (*pairs)[i];
    const size_t h = std::hash<std::string_view>{}(pair.earlier);
    return h ^ (std::hash<std::string_view>{}(pair.later) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

bool CharsetSurvey::PairEqual::operator()(size_t a, size_t b) const {
    const WordPair& x = (*pairs)[a];
    const WordPair& y = (*pairs)[b];
    return x.earlier == y.earlier && x.later == y.later;
}

void CharsetSurvey::note(const std::string& text) {
    for (const char c : text) {
        int32_t& first = firstRecord_[static_cast<unsigned char>(c)];
        if (first < 0) first = records_;
    }
}

void CharsetSurvey::add(const std::string& word, const std::string& translation) {
    note(word);
    note(translation);
    if (records_ > 0 && word != previous_) {
        const auto [earlierEnd, laterEnd] =
            std::mismatch(previous_.begin(), previous_.end(), word.begin(), word.end());
        pairs_.push_back({std::string(earlierEnd, previous_.end()), std::string(laterEnd, word.end()),
                          records_ - 1, 1});
        const auto [at, added] = distinct_.insert(pairs_.size() - 1);
        if (!added) {
            pairs_.pop_back();
            ++pairs_[*at].count;
        }
    }
    previous_ = word;
    ++records_;
}
