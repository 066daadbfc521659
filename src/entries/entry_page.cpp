#include "entries/entry_page.h"

#include <algorithm>
#include <cstring>

#include "entries/entry_codec.h"

// Set for every look-up of lexaro-lookup --entry: the entry's bytes are
// walked once, in the order encodeEntry writes its fields, and each text is
// copied straight into room made for the whole page beforehand.

namespace {

// No field sets more than eight page bytes for each of its own (a field is
// at least a tag and a length; a note's newline becomes an eight-byte lead),
// so a page made with this much room is never written past its end.
constexpr size_t kPageBytesPerEntryByte = 8;

class PageWriter {
public:
    PageWriter(EntryPage& page, size_t entryBytes)
        : page_(page), base_(page.roomFor(kPageBytesPerEntryByte * entryBytes)),
          at_(base_ + page.size()) {}
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    void put(char c) { *at_++ = c; }
    void put(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    // The text between before and after, or nothing when it is empty.
    void putAround(std::string_view before, std::string_view text, char after) {
        if (text.empty()) return;
        put(before);
        put(text);
        put(after);
    }
    size_t size() const { return static_cast<size_t>(at_ - base_); }
    void cutTo(size_t size) { at_ = base_ + size; }
    // Drops the blanks the line ends with, back to start at most.
    void trimBlanks(size_t start) {
        while (size() > start && at_[-1] == ' ') --at_;
    }
    void endLine() {
        page_.setSize(size());
        page_.endLine();
    }

    // A text of several lines, as a definition the source spreads over
    // lines, set in line by line after the lead.
    void setIn(std::string_view lead, std::string_view text) {
        for (;;) {
            const void* newline = std::memchr(text.data(), '\n', text.size());
            const size_t end =
                newline == nullptr
                    ? text.size()
                    : static_cast<size_t>(static_cast<const char*>(newline) - text.data());
            put(lead);
            put(text.substr(0, end));
            endLine();
            if (newline == nullptr) return;
            text.remove_prefix(end + 1);
        }
    }

private:
    EntryPage& page_;
    char* const base_;
    char* at_;
};

// One sense while its fields are walked. Its line, "  1. <v> [label]
// translations  (sense 2)", takes the number after the grammar that the
// encoding has before it and the sense it came from that the encoding has
// last, and the definition and examples set in below it come after the line.
class SenseLine {
public:
    // Starts the next sense; group is the one of the sense before.
    void start(std::string_view previousGroup) {
        *this = SenseLine();
        previousGroup_ = previousGroup;
    }
    // Takes the sense's field; false when it is not one.
    bool take(PageWriter& out, char tag, std::string_view text, const char* fieldStart,
              const char* fieldEnd) {
        switch (tag) {
        case kGroup: group_ = text; return true;
        case kSenseGrammar: grammar_ = text; return true;
        case kNumber: number_ = text; return true;
        case kLabel:
            open(out);
            out.put(text);
            out.put(' ');
            return true;
        case kTranslation:
            open(out);
            if (translations_) out.put(", ");
            out.put(text);
            translations_ = true;
            translationPending_ = true;
            return true;
        case kTranslationGrammar:
            // Of the translation just before it.
            open(out);
            if (translationPending_) out.putAround(" <", text, '>');
            translationPending_ = false;
            return true;
        case kDefinition: definition_ = text; return true;
        case kExample:
            if (examples_.empty()) examples_ = {fieldStart, 0};
            examples_ = {examples_.data(), static_cast<size_t>(fieldEnd - examples_.data())};
            return true;
        case kFrom: from_ = text; return true;
        default: return false;
        }
    }
    // Ends the sense's line and sets in what goes below it; the group
    // the next sense compares its own with.
    std::string_view finish(PageWriter& out) {
        open(out);
        out.putAround("  (sense ", from_, ')');
        // A sense with nothing on its line but what sets it in has no line.
        out.trimBlanks(lineStart_);
        if (out.size() - lineStart_ > 2) out.endLine();
        else out.cutTo(lineStart_);
        constexpr std::string_view indent = "     ";
        if (!definition_.empty()) out.setIn(indent, definition_);
        std::string_view rest = examples_;
        std::string_view example;
        char tag = 0;
        while (!rest.empty()) {
            takeField(rest, tag, example);
            if (tag == kExample) out.setIn(indent, example);
        }
        return group_;
    }

private:
    // Writes what the line starts with, once the fields before the labels
    // and translations are known: a new group's line, the number, the grammar.
    void open(PageWriter& out) {
        if (opened_) return;
        opened_ = true;
        if (!group_.empty() && group_ != previousGroup_) {
            out.put(' ');
            out.put(group_);
            out.put('.');
            out.endLine();
        }
        lineStart_ = out.size();
        out.put("  ");
        if (!number_.empty()) {
            out.put(number_);
            out.put(". ");
        }
        if (!grammar_.empty()) {
            out.put('<');
            out.put(grammar_);
            out.put("> ");
        }
    }

    std::string_view previousGroup_{}, group_{}, grammar_{}, number_{}, definition_{}, from_{};
    std::string_view examples_{};  // the fields from the first example to the last
    size_t lineStart_ = 0;
    bool opened_ = false;
    bool translations_ = false;
    bool translationPending_ = false;
};

// The parts of a page in the order the encoding has them; a part's line
// ends where the next part starts.
enum class Part { head, forms, senses, synonyms, notes, see };

}  // namespace

char* EntryPage::roomFor(size_t more) {
    if (capacity_ - size_ < more) {
        const size_t capacity = std::max(size_ + more, 2 * capacity_);
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
        bytes_ = std::move(grown);
        capacity_ = capacity;
    }
    return bytes_.get();
}

void appendEntryPage(const EntryView& entry, EntryPage& page) {
    PageWriter out(page, entry.bytes.size());
    Part part = Part::head;
    SenseLine sense;
    std::string_view group;
    // Ends the line of the part being set, where the next one starts; the
    // forms only close their bracket, as the headword's line goes on.
    const auto enter = [&](Part next) {
        if (part == Part::forms) {
            out.put(')');
            part = Part::head;
        }
        if (part == next) return;
        if (part == Part::head || part == Part::synonyms || part == Part::see) out.endLine();
        if (part == Part::senses) group = sense.finish(out);
        part = next;
    };
    std::string_view rest = entry.bytes;
    char tag = 0;
    std::string_view text;
    while (!rest.empty()) {
        const char* fieldStart = rest.data();
        if (!takeField(rest, tag, text)) break;
        if (part == Part::senses && sense.take(out, tag, text, fieldStart, rest.data())) continue;
        switch (tag) {
        case kHeadword: out.put(text); break;
        case kForm:
            out.put(part == Part::forms ? ", " : " (");
            part = Part::forms;
            out.put(text);
            break;
        case kPronunciation:
            enter(Part::head);
            out.putAround(" /", text, '/');
            break;
        case kGrammar:
            enter(Part::head);
            out.putAround(" <", text, '>');
            break;
        case kSense:
            if (part == Part::senses) group = sense.finish(out);
            else enter(Part::senses);
            part = Part::senses;
            sense.start(group);
            break;
        case kSynonym:
            if (part == Part::synonyms) {
                out.put(", ");
            } else {
                enter(Part::synonyms);
                out.put("  Synonyms: ");
            }
            out.put(text);
            break;
        case kNote:
            enter(Part::notes);
            out.setIn("  Note: ", text);
            break;
        case kSee:
            if (part == Part::see) {
                out.put(", ");
            } else {
                enter(Part::see);
                out.put("  See: ");
            }
            out.put(text);
            break;
        default: break;
        }
    }
    enter(Part::notes);
    page.setSize(out.size());
}
