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

// Copies n bytes as one move, which the compiler makes a register's load
// and store.
template <size_t n>
void moveBytes(char* to, const char* from) {
    char bytes[n];
    std::memcpy(bytes, from, n);
    std::memcpy(to, bytes, n);
}

// Copies a text. Most are a word or two: two moves that overlap in the
// middle, never reading past the text, are cheaper than a call.
inline void copyText(char* to, const char* from, size_t size) {
    if (size > 32) {
        std::memcpy(to, from, size);
    } else if (size >= 16) {
        moveBytes<16>(to, from);
        moveBytes<16>(to + size - 16, from + size - 16);
    } else if (size >= 8) {
        moveBytes<8>(to, from);
        moveBytes<8>(to + size - 8, from + size - 8);
    } else if (size >= 4) {
        moveBytes<4>(to, from);
        moveBytes<4>(to + size - 4, from + size - 4);
    } else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
}

class PageWriter {
public:
    PageWriter(EntryPage& page, size_t entryBytes)
        : page_(page), base_(page.roomFor(kPageBytesPerEntryByte * entryBytes)),
          at_(base_ + page.size()) {}
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    void put(char c) { *at_++ = c; }
    void put(std::string_view text) {
        copyText(at_, text.data(), text.size());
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

// An entry's fields taken one at a time, in the order encodeEntry writes
// them: each part of the page takes the fields it expects where they are,
// with no dispatch on each field's tag. A field cut short ends the walk.
class Fields {
public:
    explicit Fields(std::string_view bytes) : rest_(bytes) { next(); }
    // Whether the field at hand has the tag; never at the end.
    bool at(char tag) const { return tag_ == tag; }
    std::string_view text() const { return text_; }
    // Inline, as it is most of the walk.
    [[gnu::always_inline]] void next() {
        if (rest_.empty() || !takeField(rest_, tag_, text_)) tag_ = kEnd;
    }
    // The text of the field at hand when it has the tag, which is then
    // passed; empty otherwise.
    std::string_view take(char tag) {
        if (tag_ != tag) return {};
        const std::string_view text = text_;
        next();
        return text;
    }

private:
    static constexpr char kEnd = 0;
    std::string_view rest_;
    std::string_view text_{};
    char tag_ = kEnd;
};

// The fields with the tag from the one at hand on, joined by ", " on one
// line after the lead; nothing when there are none.
void setList(Fields& in, PageWriter& out, char tag, std::string_view lead) {
    if (!in.at(tag)) return;
    out.put(lead);
    out.put(in.text());
    for (in.next(); in.at(tag); in.next()) {
        out.put(", ");
        out.put(in.text());
    }
    out.endLine();
}

// A sense, from its kSense field on: a group's line when the group is new,
// then "  1. <v> [label] translations  (sense 2)", and the definition and
// examples set in below. Gives the sense's group, for the next to compare.
std::string_view setSense(Fields& in, PageWriter& out, std::string_view previousGroup) {
    in.next();
    const std::string_view group = in.take(kGroup);
    const std::string_view grammar = in.take(kSenseGrammar);
    const std::string_view number = in.take(kNumber);
    if (!group.empty() && group != previousGroup) {
        out.put(' ');
        out.put(group);
        out.put('.');
        out.endLine();
    }
    const size_t lineStart = out.size();
    out.put("  ");
    if (!number.empty()) {
        out.put(number);
        out.put(". ");
    }
    if (!grammar.empty()) {
        out.put('<');
        out.put(grammar);
        out.put("> ");
    }
    for (; in.at(kLabel); in.next()) {
        out.put(in.text());
        out.put(' ');
    }
    for (bool first = true; in.at(kTranslation); first = false) {
        if (!first) out.put(", ");
        out.put(in.text());
        in.next();
        // The translation's own grammar.
        if (in.at(kTranslationGrammar)) {
            out.putAround(" <", in.text(), '>');
            in.next();
        }
    }
    const std::string_view definition = in.take(kDefinition);
    // The examples go below the line, which ends with the sense the entry
    // came from, encoded after them.
    const Fields examples = in;
    while (in.at(kExample)) in.next();
    out.putAround("  (sense ", in.take(kFrom), ')');
    // A sense with nothing on its line but what sets it in has no line.
    out.trimBlanks(lineStart);
    if (out.size() - lineStart > 2) out.endLine();
    else out.cutTo(lineStart);
    constexpr std::string_view indent = "     ";
    if (!definition.empty()) out.setIn(indent, definition);
    for (Fields example = examples; example.at(kExample); example.next())
        out.setIn(indent, example.text());
    return group;
}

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
    Fields in(entry.bytes);
    // The head line: "house (housing) /hˈaʊs/ <n>".
    out.put(in.take(kHeadword));
    if (in.at(kForm)) {
        out.put(" (");
        out.put(in.text());
        for (in.next(); in.at(kForm); in.next()) {
            out.put(", ");
            out.put(in.text());
        }
        out.put(')');
    }
    out.putAround(" /", in.take(kPronunciation), '/');
    out.putAround(" <", in.take(kGrammar), '>');
    out.endLine();
    std::string_view group;
    while (in.at(kSense)) group = setSense(in, out, group);
    setList(in, out, kSynonym, "  Synonyms: ");
    for (; in.at(kNote); in.next()) out.setIn("  Note: ", in.text());
    setList(in, out, kSee, "  See: ");
    page.setSize(out.size());
}
