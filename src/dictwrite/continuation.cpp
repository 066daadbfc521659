#include "dictwrite/continuation.h"

namespace {

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The item's beginning up to the end of its last word within width bytes.
std::string_view cutAtWord(std::string_view item, size_t width) {
    const size_t blank = item.rfind(' ', width);
    if (blank == std::string_view::npos) return item.substr(0, width);
    return trimmed(item.substr(0, blank));
}

}  // namespace

ContinuedTranslation continueTranslation(std::string_view translation, size_t width) {
    ContinuedTranslation continued;
    if (translation.size() <= width) {
        continued.parts.emplace_back(translation);
        return continued;
    }
    std::string part;
    for (size_t from = 0; from <= translation.size();) {
        const size_t comma = std::min(translation.find(',', from), translation.size());
        std::string_view item = trimmed(translation.substr(from, comma - from));
        from = comma + 1;
        if (item.empty()) continue;
        if (item.size() > width) {
            item = cutAtWord(item, width);
            ++continued.itemsCut;
        }
        if (!part.empty() && part.size() + 2 + item.size() <= width) {
            part.append(", ").append(item);
            continue;
        }
        if (!part.empty()) continued.parts.push_back(std::move(part));
        part = item;
    }
    // Nothing but commas and blanks: the word keeps one record, as a short
    // translation of that kind would.
    if (!part.empty() || continued.parts.empty()) continued.parts.push_back(std::move(part));
    return continued;
}
