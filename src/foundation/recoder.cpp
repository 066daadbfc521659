/*
 * Wraps one iconv descriptor. convertPart drains iconv through a 256-byte buffer. append and shown
 * reset the conversion state, convert, then flush a stateful target's closing sequence.
 */
#include "foundation/recoder.h"

#include <cerrno>

Recoder::Recoder(const std::string& from, const std::string& to)
    : cd_(iconv_open(to.c_str(), from.c_str())) {}

Recoder::~Recoder() {
    if (usable()) iconv_close(cd_);
}

size_t Recoder::convertPart(std::string_view& text, std::string& out) const {
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    for (;;) {
        char buffer[256];
        char* written = buffer;
        size_t room = sizeof buffer;
        // Once text is used up, a null input pointer asks iconv for the shift-back sequence. E2BIG
        // only means the buffer filled, so the loop goes on.
        const size_t result = iconv(cd_, inLeft > 0 ? &in : nullptr, &inLeft, &written, &room);
        out.append(buffer, static_cast<size_t>(written - buffer));
        if (result != static_cast<size_t>(-1) || errno != E2BIG) break;
    }
    text = std::string_view(in, inLeft);
    return inLeft;
}

bool Recoder::append(std::string_view& text, std::string& out) const {
    if (!usable()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (convertPart(text, out) != 0) return false;
    std::string_view none;
    convertPart(none, out);  // the closing shift sequence of a stateful target
    return true;
}

std::string Recoder::shown(std::string_view text, std::string_view replacement) const {
    std::string out;
    if (!usable()) return std::string(text);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Each byte iconv stops on is replaced and skipped, then conversion resumes after it.
    while (convertPart(text, out) != 0) {
        out += replacement;
        text.remove_prefix(1);
    }
    std::string_view none;
    convertPart(none, out);
    return out;
}
