// Where the real program finds dictionaries: a given path, the user's data
// directory, the installation beside the program, and data files beside
// their configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/testing/record_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const std::string kNoScreen = "Fatal error: Init failed - CGAGRAPH not loaded ?\n";

// A scratch tree: "home" is HOME, "data" is XDG_DATA_HOME, "work" the
// current directory, and "prefix" an installation with its own copy of the
// program.
class DictionaryPlaces : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sub : {"home", "data", "work", "prefix/" LEXARO_BINDIR})
            fs::create_directories(dir.file(sub));
        fs::copy_file(LEXARO_BINARY, installedProgram());
    }

    std::string installedProgram() const { return dir.file("prefix/" LEXARO_BINDIR "/lexaro"); }

    // A one-direction dictionary whose only word tells which copy answered.
    void writeDictionary(const std::string& directory, const std::string& word)
    {
        fs::create_directories(dir.file(directory));
        testdata::writeBytes(dir.file(directory + "/words.ini"),
                             "[languages]\nfrom=English\nto=French\n"
                             "[files]\nforward=words.wb\n[user]\nforward=user.wb\n");
        testdata::writeRecords(dir.file(directory + "/words.wb"), {{word, "x"}});
        testdata::writeRecords(dir.file(directory + "/user.wb"), {});
    }

    ProgramResult run(const std::string& cwd, const std::string& program, Args args)
    {
        Args command{"/usr/bin/env", "HOME=" + dir.file("home"),
                     "XDG_DATA_HOME=" + dir.file("data"), program};
        command.insert(command.end(), args.begin(), args.end());
        return runProgram(dir.file(cwd), command);
    }
    ProgramResult lexaro(const std::string& cwd, Args args)
    {
        return run(cwd, LEXARO_BINARY, std::move(args));
    }

    testdata::TempDir dir;
};

TEST_F(DictionaryPlaces, DataFilesAreFoundBesideAConfigurationElsewhere)
{
    writeDictionary("work/dict", "cat");
    fs::create_directories(dir.file("work/sub"));
    for (const std::string& config : Args{"../dict/words.ini", dir.file("work/dict/words.ini")}) {
        const auto r = lexaro("work/sub", {"-M", "-e", "1", config});
        EXPECT_EQ(r.status, 0) << config << r.err;
        EXPECT_EQ(r.out, "cat|x\n");
    }
    // The same name in the current directory is the one the user means.
    testdata::writeRecords(dir.file("work/sub/words.wb"), {{"here", "y"}});
    EXPECT_EQ(lexaro("work/sub", {"-M", "-e", "1", "../dict/words.ini"}).out, "here|y\n");

    // A name found nowhere is reported as the configuration gives it.
    fs::remove(dir.file("work/dict/user.wb"));
    const auto missing = lexaro("work", {"-C", "dict/words.ini"});
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.err, "Can't find file user.wb.\nAborting\n");
}

TEST_F(DictionaryPlaces, ANameIsLookedUpInTheUsersDictionariesWhenItIsNoPathHere)
{
    writeDictionary("data/lexaro/words", "theirs");
    const auto found = lexaro("work", {"-M", "-e", "1", "words"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "theirs|x\n");

    writeDictionary("work", "here");
    EXPECT_EQ(lexaro("work", {"-M", "-e", "1", "words"}).out, "here|x\n") << "a given path wins";

    const auto session = lexaro("home", {"-M", "words"});
    EXPECT_EQ(session.out, "Using " + dir.file("data/lexaro/words/words.ini") + "\n");
    EXPECT_EQ(session.err, kNoScreen);
}

TEST_F(DictionaryPlaces, AnInstalledDictionaryIsUsedInPlaceByToolsAndCopiedForTheSession)
{
    writeDictionary("prefix/" LEXARO_DATADIR "/lexaro/sample", "installed");
    const auto tool = run("work", installedProgram(), {"-M", "-e", "1", "words"});
    EXPECT_EQ(tool.out, "installed|x\n") << tool.err;
    EXPECT_FALSE(fs::exists(dir.file("data/lexaro/sample")));

    for (Args tool : {Args{"-C"}, Args{"-K", "-o", "2"}, Args{"-d"}, Args{"-p"}}) {
        tool.push_back("words");
        EXPECT_NE(run("work", installedProgram(), tool).status, 1) << tool[0];
    }
    EXPECT_FALSE(fs::exists(dir.file("data/lexaro/sample")));

    // A check that goes on into the session works on the copy too.
    const std::string copy = dir.file("data/lexaro/sample/words.ini");
    const auto checked = run("work", installedProgram(), {"-M", "-c", "words"});
    EXPECT_EQ(checked.err, kNoScreen);
    EXPECT_TRUE(fs::exists(copy));
    fs::remove_all(dir.file("data/lexaro/sample"));

    const auto session = run("work", installedProgram(), {"-M", "words"});
    EXPECT_EQ(session.out, "Using " + copy + "\n");
    EXPECT_EQ(session.err, kNoScreen);
    EXPECT_EQ(readFile(dir.file("data/lexaro/sample/words.wb")),
              readFile(dir.file("prefix/" LEXARO_DATADIR "/lexaro/sample/words.wb")));

    // Once made, the copy is the user's dictionary and is found first.
    testdata::writeRecords(dir.file("data/lexaro/sample/words.wb"), {{"copied", "x"}});
    EXPECT_EQ(run("work", installedProgram(), {"-M", "-e", "1", "words"}).out, "copied|x\n");
    run("work", installedProgram(), {"-M", "words"});
    EXPECT_EQ(readFile(dir.file("data/lexaro/sample/words.wb")).substr(0, 6), "copied");
}

}  // namespace
