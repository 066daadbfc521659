// An entry read in place from its encoded bytes (entries/entry_codec.h):
// every text a view into them, so reading an entry allocates nothing. The
// bytes must outlive the view; an entry file's map does.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "entries/entry_codec.h"

// The texts of the fields with one tag among encoded fields, in order: the
// fields from the first with the tag to the end of the last, or none.
class FieldTexts {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        iterator() = default;
        iterator(std::string_view rest, char tag) : rest_(rest), tag_(tag) { ++*this; }
        std::string_view operator*() const { return text_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return atEnd_ == other.atEnd_; }

    private:
        std::string_view rest_{};
        std::string_view text_{};
        char tag_ = 0;
        bool atEnd_ = true;
    };

    FieldTexts() = default;
    FieldTexts(std::string_view fields, char tag) : fields_(fields), tag_(tag) {}
    iterator begin() const { return {fields_, tag_}; }
    iterator end() const { return {}; }
    bool empty() const { return fields_.empty(); }
    // The fields walked, which other tags may come between.
    std::string_view fields() const { return fields_; }
    char tag() const { return tag_; }

private:
    std::string_view fields_{};
    char tag_ = 0;
};

struct EntrySenseView {
    // As in EntrySense; the translations' grammar is among their fields
    // (eachTranslation).
    std::string_view group{}, grammar{}, number{}, definition{}, from{};
    FieldTexts labels{}, translations{}, examples{};
};

// Calls each(text, grammar) for a sense's translations in order, grammar
// empty where a translation has none.
template <typename Each>
void eachTranslation(const FieldTexts& translations, Each each) {
    std::string_view rest = translations.fields();
    std::string_view text, field;
    char tag = 0;
    bool pending = false;
    while (!rest.empty()) {
        takeField(rest, tag, field);
        if (tag == kTranslationGrammar && pending) {
            each(text, field);
            pending = false;
        } else if (tag == kTranslation) {
            if (pending) each(text, std::string_view());
            text = field;
            pending = true;
        }
    }
    if (pending) each(text, std::string_view());
}

// An entry's senses in order.
class SenseViews {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EntrySenseView;
        using difference_type = std::ptrdiff_t;
        using pointer = const EntrySenseView*;
        using reference = const EntrySenseView&;

        iterator() = default;
        explicit iterator(std::string_view rest) : rest_(rest) { ++*this; }
        const EntrySenseView& operator*() const { return sense_; }
        const EntrySenseView* operator->() const { return &sense_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return atEnd_ == other.atEnd_; }

    private:
        std::string_view rest_{};
        EntrySenseView sense_{};
        bool atEnd_ = true;
    };

    SenseViews() = default;
    explicit SenseViews(std::string_view fields) : fields_(fields) {}
    iterator begin() const { return iterator(fields_); }
    iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }

private:
    std::string_view fields_{};
};

// The fields of an Entry (entries/entry.h), each a view.
struct EntryView {
    std::string_view bytes{};  // the whole encoded entry
    std::string_view headword{}, pronunciation{}, grammar{};
    FieldTexts forms{}, synonyms{}, notes{}, see{};
    SenseViews senses{};
};

// The entry the bytes encode; nothing when they are not one (an unknown
// tag, a field cut short, a sense's field before any sense).
std::optional<EntryView> readEntry(std::string_view bytes);
