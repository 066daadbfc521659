/*
 * Carries the entries of a word list from UTF-8 text to a written data file, one function per
 * step. encodeEntries turns each text into the file charset, continueLongTranslations spreads long
 * translations over further entries, fitRecords cuts each field to its width and checks its bytes,
 * sortEntries orders entries by the collation, and writeDataFile stores them. Each step rewrites
 * the vector in place and sends its findings to one Report, tagged with the entry's input line, so
 * flush can list them in line order whichever step found them. The helpers in the anonymous
 * namespace only build message text.
 */
#include "builder/record_set.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "dictwrite/continuation.h"
#include "database/field_cut.h"
#include "foundation/atomic_file.h"
#include "foundation/huge_page_pieces.h"
#include "foundation/str.h"
#include "foundation/visible_text.h"

namespace {

// Words of the list, whose control characters would act on the terminal.
std::string quoted(const std::string& text) { return "\"" + visibleText(text) + "\""; }

// Cuts text to its field as the record keeps it, warning when it was too long.
void fit(std::string& text, int32_t width, const char* field, long line, Report& report) {
    // Width is a byte count. With the word width of 31, a 40-byte word gives a warning and keeps
    // its first 31 bytes. The kind string includes the width, so all cuts to one width share one
    // count.
    if (text.size() > static_cast<size_t>(width)) {
        report.warning(line,
                       std::string(field) + " " + quoted(text) + " is " +
                           std::to_string(text.size()) + " bytes long; cut to " +
                           std::to_string(width) + ": " + quoted(text.substr(0, width)),
                       std::string(field) + "s cut to " + std::to_string(width) + " bytes");
    }
    // The cut runs even when no warning was given. The tests show "ab   " becoming "ab" with no
    // message, so trailing blanks go silently.
    text = cutToField(text, width);
}

void checkBytes(const std::string& text, const char* field, const file& charset,
                const std::string& section, long line, Report& report) {
    // invalidChar gives the position of a byte the charset lacks, or a negative number when it
    // lacks none. Only that one position is reported, so a text with several bad bytes yields a
    // single error.
    const int32_t p = charset.invalidChar(text);
    if (p < 0) return;
    char byte[8];
    // The byte is shown in hex rather than as itself, since it is not a character of the charset.
    std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[p]));
    report.error(line, std::string("byte ") + byte + " at position " + std::to_string(p) +
                           " of the " + field + " " + quoted(text) + " is not in the charset [" +
                           section + "]");
}

// "U+0153 LATIN SMALL LIGATURE OE": a character named in plain ASCII, so the
// message reads the same in any encoding.
std::string characterName(char32_t c) {
    char code[16];
    // The code has at least four hex digits: U+00E9 is padded, while a character beyond U+FFFF
    // takes five or six.
    std::snprintf(code, sizeof code, "U+%04lX", static_cast<unsigned long>(c));
    UErrorCode status = U_ZERO_ERROR;
    char name[128];
    const int32_t length =
        u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    // Falls back to the bare code when ICU fails or gives an empty name.
    return U_SUCCESS(status) && length > 0 ? std::string(code) + " " + name : code;
}

void reportSubstitutions(const EncodedText& encoded, const TextEncoder& encoder, long line,
                         Report& report) {
    for (const Substitution& s : encoded.substitutions) {
        // The substitute is run through the encoder again, so the message shows the bytes actually
        // stored. An empty result means the character was dropped.
        const std::string spelling = encoder.encode(s.spelling).bytes;
        const std::string written = spelling.empty() ? "left out" : "written as " + quoted(spelling);
        // Transliterations and last-resort spellings are counted under separate kinds, so the
        // summary tells them apart.
        if (s.transliterated)
            report.warning(line, quoted(encoded.bytes) + ": " + characterName(s.character) + " " +
                                     written,
                           "characters spelt in other letters");
        else
            report.warning(line, quoted(encoded.bytes) + ": " + characterName(s.character) +
                                     " has no spelling in the charset; " + written,
                           "characters with no spelling in the charset");
    }
}

}  // namespace

void encodeEntries(std::vector<Entry>& entries, const TextEncoder& encoder, Report& report) {
    for (Entry& entry : entries) {
        // One flag covers both fields, so an entry whose word and translation are both broken
        // still gets a single error.
        bool valid = true;
        for (std::string* text : {&entry.word, &entry.translation}) {
            EncodedText encoded = encoder.encode(*text);
            valid = valid && encoded.validUtf8;
            // Broken text is an error of its own, whatever else it holds.
            if (encoded.validUtf8) reportSubstitutions(encoded, encoder, entry.line, report);
            *text = std::move(encoded.bytes);
        }
        // The error comes once per entry and makes Report::failed true. The broken text was still
        // replaced by its encoded bytes above.
        if (!valid)
            report.error(entry.line, "not UTF-8 (--encoding=raw takes the text byte for byte, in "
                                     "the data file's own charset)");
    }
}

void continueLongTranslations(std::vector<Entry>& entries, Report& report) {
    std::vector<Entry> continued;
    // This is only a first guess at the size: an entry with a long translation adds more than one
    // element.
    continued.reserve(entries.size());
    for (Entry& entry : entries) {
        ContinuedTranslation parts = continueTranslation(entry.translation);
        // itemsCut is passed as the count. Three cut items in one translation therefore add three
        // to the kind's total but print one message.
        if (parts.itemsCut > 0)
            report.warning(entry.line,
                           "translation of " + quoted(entry.word) + ": " +
                               std::to_string(parts.itemsCut) + " item(s) longer than " +
                               std::to_string(kTargetWidth) + " bytes cut at a word",
                           "translation items cut at a word", parts.itemsCut);
        // Every part becomes its own entry with the original word and line, including the single
        // part of a short translation. Later messages about a continuation therefore still point
        // at the source line.
        for (std::string& part : parts.parts)
            continued.push_back({entry.word, std::move(part), entry.line});
    }
    entries = std::move(continued);
}

void fitRecords(std::vector<Entry>& entries, const file& charset, const std::string& section,
                Report& report) {
    for (Entry& entry : entries) {
        // Fitting comes before the empty check and the byte checks. A word of blanks only is then
        // caught as empty once cut, and byte positions refer to the text as stored.
        fit(entry.word, kSourceWidth, "word", entry.line, report);
        fit(entry.translation, kTargetWidth, "translation", entry.line, report);
        if (entry.word.empty()) report.error(entry.line, "empty word");
        checkBytes(entry.word, "word", charset, section, entry.line, report);
        checkBytes(entry.translation, "translation", charset, section, entry.line, report);
    }
}

void sortEntries(std::vector<Entry>& entries, const file& collation) {
    // The sort is stable, so entries with equal words keep their input order, such as the parts of
    // one continued translation.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        // compare is three-way: a negative result means a sorts before b.
        return collation.compare(a.word, b.word) < 0;
    });
}

bool writeDataFile(const std::string& path, const std::vector<Entry>& entries) {
    // Written aside and renamed, so a failed run never leaves a file that
    // looks finished, nor spoils one that was there.
    try {
        AtomicFile out(path);
        HugePagePieces pieces(out);
        for (const Entry& entry : entries) pieces.write(encodeRecord(entry.word, entry.translation));
        // finish comes before commit. An AtomicFileError thrown by either skips the commit.
        pieces.finish();
        out.commit();
        return true;
    } catch (const AtomicFileError& e) {
        // The exception's error code is put back in errno, so a caller that sees false can still
        // say why, for example with strerror.
        errno = e.error;
        return false;
    }
}
