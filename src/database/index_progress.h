// How far an index build has come. On the open screen a message window names
// the index and the meter fills; off it the index's name and every hundredth
// word are written to the error stream, each word over the one before. The
// words go out a batch at a time: one write per word would cost a large
// dictionary's build more than its indexing, and nobody reads words that
// change thousands of times a second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/record_bytes.h"

class file;

class IndexProgress {
public:
    // Off the screen, writes the index names and words only when the error
    // stream is a terminal: a program run from a script or a make rule keeps
    // its log free of thousands of overwritten words. lexaro itself writes
    // them wherever its error stream goes.
    static void writeOnlyToTerminal() { onlyToTerminal_ = true; }

    // The index of database, written under indexName.
    IndexProgress(const file& database, const std::string& indexName, int32_t recordCount);
    // Closes the window and the meter, also when the build is abandoned.
    ~IndexProgress();
    IndexProgress(const IndexProgress&) = delete;
    IndexProgress& operator=(const IndexProgress&) = delete;

    // Record i, with its source word, is being indexed. Records come in
    // order, each once, from record 0.
    void at(int32_t i, std::string_view word) {
        if (i == nextShown_) show(i, word);
    }
    // The same for a record whose bytes are at hand: its source text is cut
    // only when shown.
    void atField(int32_t i, const char* record) {
        if (i == nextShown_) show(i, sourceText(record));
    }
    // Writes the words not yet written, before anything else is reported.
    void flush();
    // The build is complete: the progress line is blanked.
    void finish();

private:
    // Moves the meter, or shows the word.
    void show(int32_t i, std::string_view word);
    void closeWindows();

    static inline bool onlyToTerminal_ = false;

    const file& database_;
    bool onScreen_;
    bool silent_;  // off the screen, with nobody watching
    int32_t step_;
    // Every hundredth record is shown: a compare per record instead of a
    // division.
    static constexpr int32_t kShownEvery = 100;
    int32_t nextShown_ = 0;
    bool open_ = true;
    std::string unwritten_;  // the words shown since the last write
    int32_t unwrittenWords_ = 0;
};
