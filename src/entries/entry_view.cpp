/*
 * Reads an encoded entry in place without copying its texts. readEntry walks the fields once and
 * refuses damaged bytes. Single fields are kept as views. Repeated fields and senses are kept only
 * as the span from their first field to the end of their last. FieldTexts and SenseViews iterators
 * walk those spans again on each step, taking the fields they want and passing over any others
 * that lie between.
 */
#include "entries/entry_view.h"

#include "entries/entry_codec.h"

// The iterators walk bytes readEntry has checked, so every field is whole.

namespace {

// Where the fields with one tag lie: from the first to the end of the last,
// so that a field the entry lacks is known empty at once and its texts are
// found without walking the rest of the entry.
class FieldSpan {
public:
    // The first call fixes the start and every later one moves the end, so fields of other tags
    // between them fall inside the span.
    void add(const char* start, const char* end) {
        if (start_ == nullptr) start_ = start;
        end_ = end;
    }
    // With nothing added the view is empty, which makes FieldTexts::empty true for a field the
    // entry lacks.
    std::string_view bytes() const {
        if (start_ == nullptr) return {};
        return {start_, static_cast<size_t>(end_ - start_)};
    }
    FieldTexts texts(char tag) const { return {bytes(), tag}; }

private:
    const char* start_ = nullptr;
    const char* end_ = nullptr;
};

}  // namespace

// The field's result is not checked, as readEntry has already walked these bytes. Iterators
// compare only on atEnd_, so any finished iterator equals end().
FieldTexts::iterator& FieldTexts::iterator::operator++() {
    char tag = 0;
    while (!rest_.empty()) {
        takeField(rest_, tag, text_);
        if (tag == tag_) {
            atEnd_ = false;
            return *this;
        }
    }
    atEnd_ = true;
    return *this;
}

SenseViews::iterator& SenseViews::iterator::operator++() {
    char tag = 0;
    std::string_view text;
    while (!rest_.empty() && rest_.front() != kSense) takeField(rest_, tag, text);
    atEnd_ = rest_.empty();
    if (atEnd_) return *this;
    rest_.remove_prefix(1);
    // Cleared so that a field the previous sense had does not carry over to this one.
    sense_ = {};
    FieldSpan labels, translations, examples;
    while (!rest_.empty() && rest_.front() != kSense) {
        const char* start = rest_.data();
        takeField(rest_, tag, text);
        switch (tag) {
        case kGroup: sense_.group = text; break;
        case kSenseGrammar: sense_.grammar = text; break;
        case kNumber: sense_.number = text; break;
        case kLabel: labels.add(start, rest_.data()); break;
        case kTranslation:
        // A translation's grammar stays in the same span, so eachTranslation can pair each one
        // with its translation.
        case kTranslationGrammar: translations.add(start, rest_.data()); break;
        case kDefinition: sense_.definition = text; break;
        case kExample: examples.add(start, rest_.data()); break;
        case kFrom: sense_.from = text; break;
        default: break;
        }
    }
    sense_.labels = labels.texts(kLabel);
    sense_.translations = translations.texts(kTranslation);
    sense_.examples = examples.texts(kExample);
    return *this;
}

std::optional<EntryView> readEntry(std::string_view bytes) {
    EntryView entry{.bytes = bytes};
    FieldSpan forms, synonyms, notes, see, senses;
    bool inSense = false;
    std::string_view rest = bytes;
    char tag = 0;
    std::string_view text;
    while (!rest.empty()) {
        const char* start = rest.data();
        if (!takeField(rest, tag, text)) return std::nullopt;
        const char* end = rest.data();
        switch (tag) {
        // A top-level field skips senses.add. If a tag repeats, the last text wins.
        case kHeadword: entry.headword = text; continue;
        case kPronunciation: entry.pronunciation = text; continue;
        case kGrammar: entry.grammar = text; continue;
        case kForm: forms.add(start, end); continue;
        case kSynonym: synonyms.add(start, end); continue;
        case kNote: notes.add(start, end); continue;
        case kSee: see.add(start, end); continue;
        case kSense: inSense = true; break;
        case kGroup:
        case kSenseGrammar:
        case kNumber:
        case kLabel:
        case kTranslation:
        case kTranslationGrammar:
        case kDefinition:
        case kExample:
        case kFrom:
            // A sense's field before any kSense field makes the entry refused.
            if (!inSense) return std::nullopt;
            break;
        default: return std::nullopt;
        }
        // The span runs from the first kSense to the end of the last sense field. Top-level fields
        // lying between senses fall inside it, and SenseViews passes over them.
        senses.add(start, end);
    }
    entry.forms = forms.texts(kForm);
    entry.synonyms = synonyms.texts(kSynonym);
    entry.notes = notes.texts(kNote);
    entry.see = see.texts(kSee);
    // With no senses the span is empty, so begin() is already at end.
    entry.senses = SenseViews(senses.bytes());
    return entry;
}
