// Whether a record's word sorts after the word of the record before it,
// decided on the two source fields as stored, without cutting their texts: a
// pass over a data file compares every record with its neighbour, and sorted
// neighbours mostly repeat a word, extend it, or part at letters of
// different rank. The same pass tests each record's bytes against the
// charset, while they are at hand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/file.h"
#include "database/record_cutter.h"

class NeighbourOrder {
public:
    // The widest steps the processor allows, or narrower ones where wider
    // ones exist, for comparing the ways.
    enum class Steps { widest, avx2, byteByByte };

    // The order of the database's collation and the bytes of its charset.
    explicit NeighbourOrder(const file& database, Steps steps = Steps::widest);

    // earlier and later: source fields as stored (kSourceWidth bytes and one
    // more that may be read). True when the earlier field's text compares
    // at most equal to the later one's (file::compare); false when that is
    // not sure, for file::compare to decide.
    bool surelyInOrder(const char* earlier, const char* later) const;

    // The first of count records (kRecordSize bytes each, one after another)
    // that is not surely in order after the one before it (the first one
    // after the field previous), or that holds a byte neither NUL nor of the
    // charset; count when there is none. Each record is read once.
    int32_t firstToLookAt(const char* previous, const char* records, int32_t count) const;

    // Whether every byte of the record is NUL or of the charset: then read
    // takes it as it lies, and its word can be compared as stored.
    bool allMembersOrNul(const char* record) const { return cutter_.allMembersOrNul(record, kRecordSize); }

    // Bit i: the fields differ at byte i (where both hold letters of one
    // rank, that may count as no difference); the earlier, the later one
    // holds NUL there.
    struct Differences {
        uint32_t places, earlierNuls, laterNuls;
    };

    // surelyInOrder of two fields whose differences are known.
    bool decided(const Differences& d, const char* earlier, const char* later) const {
        // Most neighbours are decided at their first difference with one
        // test: whether they repeat, end or part at a letter comes out
        // differently from record to record, and a branch on it would be
        // guessed wrong.
        const int at = __builtin_ctz(d.places | uint32_t{1} << 31);
        // The same field, or the earlier text ended where both were alike:
        // it equals the later one or begins it.
        const uint32_t alike =
            -static_cast<uint32_t>((d.places == 0) | ((d.earlierNuls & ((uint32_t{2} << at) - 1)) != 0));
        // Otherwise a letter of lower rank first.
        const uint32_t x = earlierRank_[static_cast<unsigned char>(earlier[at])] & ~alike;
        const uint32_t y = laterRank_[static_cast<unsigned char>(later[at])] | (alike & kUndecided);
        return x < y || decidedFurther(earlier, later, d);
    }

private:
    // The rarer neighbours, that part at letters of one rank ("A" and "a"),
    // at white space or where the later text ends: surelyInOrder walking the
    // places where the fields differ (bit i for byte i) with the texts cut.
    bool decidedFurther(const char* earlier, const char* later, Differences d) const;
    // The size of a field's text, cut at the first NUL (bit i of nuls for
    // byte i) and white space dropped at its end.
    size_t textSize(const char* field, uint32_t nuls) const;

    int32_t firstToLookAtWide(const char* previous, const char* records, int32_t count) const;
    int32_t firstToLookAtWidest(const char* previous, const char* records, int32_t count) const;
    // Whether the words of the two fields are surely in order, told from the
    // bytes that count in them.
    bool decidedOnSignificantBytes(const char* earlier, const char* later) const;

    // A byte's priority where it decides a comparison on its own; NUL,
    // white space (which may end a text) and bytes that do not count decide
    // nothing: kUndecided in the earlier field, 0 in the later one, so
    // that no comparison with them says "in order".
    static constexpr uint32_t kUndecided = 0x10000;
    std::array<uint32_t, 256> earlierRank_;
    std::array<uint32_t, 256> laterRank_{};
    std::array<int16_t, 256> priority_;
    std::array<bool, 256> dropsAtEnd_{};  // white space a cut drops at the end
    RecordCutter cutter_;
    // All ones for a byte that is NUL or of the charset, 0 for the others.
    alignas(64) std::array<uint8_t, 256> memberOrNul_{};
    // For a letter that decides by its rank alone, the first byte of its
    // rank; the byte itself for the others.
    alignas(64) std::array<uint8_t, 256> letterOfRank_{};
    // All ones for a byte that counts in a comparison, 0 for the others.
    alignas(64) std::array<uint8_t, 256> significant_{};
    bool wide_ = false;     // the processor has AVX2
    bool widest_ = false;   // and AVX-512 with byte permutes and compression
};
