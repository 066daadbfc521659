/*
 * Sets up conversion between the locale's character set and UTF-8, and does without iconv
 * altogether for UTF-8 and ASCII locales.
 */
#include "lookup/locale_text.h"

#include <string_view>

#include "foundation/ascii_spelling.h"

LocaleText::LocaleText(const std::string& codeset)
    : utf8_(codeset == "UTF-8"),
      ascii_(codeset == "ANSI_X3.4-1968" || codeset == "ASCII"),
      readsUtf8_(utf8_ || ascii_) {
    if (readsUtf8_) return;
    toUtf8_.emplace(codeset, "UTF-8");
    // //TRANSLIT makes characters the locale lacks come out spelled with characters it has.
    fromUtf8_.emplace("UTF-8", codeset + "//TRANSLIT");
}

bool LocaleText::toUtf8(const std::string& typed, std::string& unicode) const {
    if (readsUtf8_) {
        unicode = typed;
        return true;
    }
    std::string_view rest = typed;
    unicode.clear();
    return toUtf8_->append(rest, unicode);
}

std::string LocaleText::shownInUtf8(const std::string& typed) const {
    // Bytes that cannot be converted are shown as U+FFFD, given here as its UTF-8 bytes.
    return readsUtf8_ ? typed : toUtf8_->shown(typed, "\xEF\xBF\xBD");
}

std::string LocaleText::fromUtf8(const std::string& text) const {
    if (utf8_) return text;
    // An ASCII locale reads input as UTF-8 but writes output through asciiSpelling, because UTF-8
    // bytes above 0x7F are not ASCII.
    return ascii_ ? asciiSpelling(text) : fromUtf8_->shown(text);
}
