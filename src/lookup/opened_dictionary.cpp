/*
 * Builds an OpenedDictionary from a configuration path. It loads the configuration first, chooses
 * its display code page and sets it for terminal text, then opens the databases with their notices
 * sent to standard error, and makes one stemmer per direction. Each accessor picks the forward or
 * backward member by direction, so source and target swap the dictionary's from and to languages
 * for backward look-ups.
 */
#include "lookup/opened_dictionary.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "config/display_codepage.h"
#include "foundation/terminal_text.h"

namespace {

// Opening writes its notices on standard output: they go to standard error
// while it runs.
Dictionary openQuietly(CConfig& config, const std::string& path) {
    std::fflush(stdout);
    // Keeps a copy of the answer stream so it can be put back after opening; the flush before it
    // sends anything already buffered to the real standard output rather than to standard error.
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Dictionary dictionary = openDictionary(config, path, {});
    // Notices still buffered must be flushed while standard output still points at standard error,
    // or they would come out among the answers once the stream is restored.
    std::fflush(stdout);
    dup2(answers, STDOUT_FILENO);
    close(answers);
    return dictionary;
}

}  // namespace

file* OpenedDictionary::database(Direction direction) const {
    return direction == Direction::Forward ? dictionary.forward.get() : dictionary.backward.get();
}

const Stemmer* OpenedDictionary::stemmer(Direction direction) const {
    return direction == Direction::Forward ? forwardStemmer.get() : backwardStemmer.get();
}

const std::string& OpenedDictionary::source(Direction direction) const {
    return direction == Direction::Forward ? dictionary.from : dictionary.to;
}

const std::string& OpenedDictionary::target(Direction direction) const {
    return direction == Direction::Forward ? dictionary.to : dictionary.from;
}

std::unique_ptr<OpenedDictionary> openForAnswers(const std::string& path) {
    CConfig config;
    config.Load(path, nullptr);
    // The code page is set on terminal text before the dictionary opens, so it is in place for
    // everything written from then on.
    CodePage display = displayCodePage(config, path);
    terminal_text::setCodePage(display);
    Dictionary dictionary = openQuietly(config, path);
    // The flag false asks for the forward stemmer and true for the backward one, matching the
    // fields they are moved into.
    std::unique_ptr<Stemmer> forwardStemmer = stemmerFor(config, path, false);
    std::unique_ptr<Stemmer> backwardStemmer = stemmerFor(config, path, true);
    // The name is the path's stem: for "dicts/en-fr.ini" it is "en-fr".
    return std::unique_ptr<OpenedDictionary>(new OpenedDictionary{
        path, std::move(config), std::filesystem::path(path).stem().string(), std::move(display),
        std::move(dictionary), std::move(forwardStemmer), std::move(backwardStemmer)});
}
