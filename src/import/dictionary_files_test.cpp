#include "import/dictionary_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "database/testing/record_file.h"
#include "foundation/atomic_file.h"
#include "import/import_error.h"

namespace {

using testdata::TempDir;

TEST(DictionaryTarget, OnlyAPlainNameInsideTheOutputDirectory) {
    EXPECT_EQ(dictionaryTarget("/data/lexaro", "eng-fra", "db"), "/data/lexaro/eng-fra");
    for (const std::string name : {"", ".", "..", ".eng-fra", "a/b", "../eng-fra", "/etc"})
        EXPECT_THROW(dictionaryTarget("/data/lexaro", name, "db"), ImportError) << name;
}

// A disk that fills up while the indexes are written is the importer's to
// report: the library's advice to rebuild them with -K would name a
// dictionary that was never made.
TEST(BuildIndexes, AnIndexThatCannotBeWrittenIsThrownNotFatal) {
    TempDir dir;
    const DictionaryLayout layout{"eng-fra", "eng", "fra"};
    const PairCharsets charsets = PairCharsets::choose("eng", "fra");
    testdata::writeBytes(dir.file(layout.configuration()), configurationText(layout, charsets, "test"));
    testdata::writeRecords(dir.file(layout.forward()), {{"cat", "chat"}, {"dog", "chien"}});
    testdata::writeRecords(dir.file(layout.backward()), {{"chat", "cat"}, {"chien", "dog"}});
    testdata::writeBytes(dir.file(layout.userForward()), "");
    testdata::writeBytes(dir.file(layout.userBackward()), "");
    const auto buildWithoutRoom = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // Smaller than an index's letter slots alone.
        const rlimit limit = {100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            buildIndexes(dir.path(), layout);
        } catch (const AtomicFileError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::exit(3);
        }
        std::exit(0);
    };
    EXPECT_EXIT(buildWithoutRoom(), ::testing::ExitedWithCode(3),
                "Could not write .*eng-fra.sdx: File too large");
}

}  // namespace
