/*
 * Converts the typed text to the dictionary's display code page and asks for the headwords that
 * start with it or match it. Each headword found becomes one found Answer, with the word and
 * translations shown in the output's encoding.
 */
#include "lookup/listing.h"

#include "database/headword_listing.h"

std::vector<Answer> listHeadwords(file& database, const std::string& typed, Listing listing,
                                  size_t limit, const Encodings& encodings) {
    Answer alone;
    alone.word = typed;
    std::string display, unicode;
    // Text the code page cannot hold gives a single answer that carries the reason.
    if (!typedToDisplay(typed, encodings, display, unicode, alone.error)) return {alone};
    std::vector<Headword> headwords;
    try {
        headwords = listing == Listing::Prefix ? headwordsStarting(database, display, limit)
                                               : headwordsMatching(database, display, limit);
    } catch (int) {
        alone.error = shown(recoverableMessage(), encodings);
        return {alone};
    }
    if (headwords.empty()) return {alone};
    std::vector<Answer> answers;
    for (const Headword& headword : headwords) {
        Answer& answer = answers.emplace_back();
        answer.word = shown(headword.word, encodings);
        answer.found = true;
        // Split as a word looked up is: a record may hold several.
        answer.translations = shownAll(split(join(headword.translations, ","), ",", -1), encodings);
    }
    return answers;
}
