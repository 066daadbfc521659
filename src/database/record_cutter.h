// A record's field texts, cut as file::read cuts them (each at its first NUL,
// white space dropped at the end) and tested against the charset in the same
// step. Where the processor can (AVX2), the record is taken thirty-two bytes
// at a step without a branch per byte: every record of a data file comes
// through here when a maintenance tool reads it whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The bytes a charset lists (a database's inputToOutput), as RecordCutter
// takes them.
std::array<bool, 256> charsetBytes(const uint16_t (&inputToOutput)[256]);

class RecordCutter {
public:
    // member[b]: whether byte b belongs to the charset (NUL never does).
    // byteByByte keeps to the plain way where a wider one exists, for
    // comparing the two.
    explicit RecordCutter(const std::array<bool, 256>& member, bool byteByByte = false);

    // Sets source and target to the texts of the record (kRecordSize bytes)
    // and says whether every byte of them belongs to the charset. With
    // sourceKnown the source field counts as cut and tested already, and
    // source is left as it is.
    bool cut(const char* record, bool sourceKnown, std::string_view& source, std::string_view& target) const {
        return wide_ ? cutWide(record, sourceKnown, source, target)
                               : cutByteByByte(record, sourceKnown, source, target);
    }

    // Whether every one of the size bytes is NUL or belongs to the charset:
    // then every record among them is as read gives it, each field's text
    // holding only the charset's bytes. A run of records is tested at once
    // this way, without cutting a field.
    bool allMembersOrNul(const char* bytes, size_t size) const {
        return wide_ ? allMembersOrNulWide(bytes, size) : allMembersOrNulByteByByte(bytes, size);
    }

private:
    void sortRowsIntoKinds();
    bool allMembersOrNulByteByByte(const char* bytes, size_t size) const;
    bool allMembersOrNulWide(const char* bytes, size_t size) const;
    bool cutByteByByte(const char* record, bool sourceKnown, std::string_view& source,
                       std::string_view& target) const;
    bool cutWide(const char* record, bool sourceKnown, std::string_view& source,
                 std::string_view& target) const;
    bool cutField(const char* field, int32_t width, std::string_view& text) const;
    // The field's text, its size up to the NUL known. When a byte before the
    // NUL is outside the charset (bit i of outside for byte i) the field is
    // looked at byte by byte, for white space dropped at the end.
    inline bool finishField(const char* field, int32_t width, int32_t size, uint64_t outside,
                            std::string_view& text) const;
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
    // The same look-up for the charset and NUL, in one pair where the rows
    // fall into eight kinds at most (rows of the same low halves share a
    // bit), as most charsets' rows do: half the work for a whole run.
    alignas(16) std::array<uint8_t, 16> lowKinds_[2]{};
    alignas(16) std::array<uint8_t, 16> highKinds_[2]{};
    bool onePairOfKinds_ = false;
    bool wide_ = false;
};
