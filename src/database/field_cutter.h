// A record field's text, cut as file::read cuts it (at its first NUL, white
// space dropped at the end) and tested against the charset in the same step.
// Where the processor can, the field is taken sixteen bytes at a step without
// a branch per byte: every record of a data file goes through here when a
// maintenance tool reads it whole.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class FieldCutter {
public:
    // member[b]: whether byte b belongs to the charset (NUL never does).
    // byteByByte keeps to the plain way where a wider one exists, for
    // comparing the two.
    explicit FieldCutter(const std::array<bool, 256>& member, bool byteByByte = false);

    // Sets text to the field's text, and says whether every byte of it
    // belongs to the charset. width is at least 16 and below 64.
    bool cut(const char* field, int32_t width, std::string_view& text) const {
        return sixteenAtATime_ ? cutSixteenAtATime(field, width, text) : cutByteByByte(field, width, text);
    }

private:
    bool cutByteByByte(const char* field, int32_t width, std::string_view& text) const;
    bool cutSixteenAtATime(const char* field, int32_t width, std::string_view& text) const;
    // The text of a field whose size up to its NUL is known.
    std::string_view trimmed(const char* field, int32_t size) const;

    std::array<bool, 256> member_;
    std::array<bool, 256> dropsAtEnd_{};  // white space the cut drops at the end
    // The charset as two pairs of sixteen-entry tables, for a byte-shuffle
    // look-up by the byte's low and high half: b belongs to it when
    // (low[b & 15] & high[b >> 4]) is not 0 in either pair. Each row of
    // sixteen bytes sharing a high half has a bit of its own (rows 0 to 7 in
    // the first pair, 8 to 15 in the second), so any set of bytes fits.
    alignas(16) std::array<uint8_t, 16> lowRows_[2]{};
    alignas(16) std::array<uint8_t, 16> highRows_[2]{};
    bool sixteenAtATime_ = false;
};
