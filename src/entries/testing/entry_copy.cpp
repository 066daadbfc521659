/*
 * Reads encoded entry bytes through readEntry and copies the view's fields into an owning Entry,
 * top-level fields first and then each sense in the view's order, so that a test can compare the
 * copy whole with the Entry it was encoded from.
 */
#include "entries/testing/entry_copy.h"

#include "entries/entry_view.h"

namespace {

// Each text in the view becomes an owned string, in the view's order.
std::vector<std::string> texts(const FieldTexts& fields) { return {fields.begin(), fields.end()}; }

// By translation, its grammar; none when no translation has any.
std::vector<std::string> translationGrammar(const FieldTexts& translations) {
    std::vector<std::string> grammar;
    bool any = false;
    // eachTranslation hands over each translation with its grammar; only the grammar is kept.
    eachTranslation(translations, [&](std::string_view, std::string_view its) {
        grammar.emplace_back(its);
        any = any || !its.empty();
    });
    // Grammars "" and "m" stay as {"", "m"}, one slot per translation; two empty grammars give an
    // empty list rather than {"", ""}.
    if (!any) grammar.clear();
    return grammar;
}

}  // namespace

std::optional<Entry> copyOfEntry(std::string_view bytes) {
    const std::optional<EntryView> view = readEntry(bytes);
    if (!view) return std::nullopt;
    Entry entry{.headword = std::string(view->headword),
                .forms = texts(view->forms),
                .pronunciation = std::string(view->pronunciation),
                .grammar = std::string(view->grammar),
                .synonyms = texts(view->synonyms),
                .notes = texts(view->notes),
                .see = texts(view->see)};
    for (const EntrySenseView& sense : view->senses) {
        entry.senses.push_back({.group = std::string(sense.group),
                                .grammar = std::string(sense.grammar),
                                .number = std::string(sense.number),
                                .labels = texts(sense.labels),
                                .translations = texts(sense.translations),
                                .translationGrammar = translationGrammar(sense.translations),
                                .definition = std::string(sense.definition),
                                .examples = texts(sense.examples),
                                .from = std::string(sense.from)});
    }
    return entry;
}
