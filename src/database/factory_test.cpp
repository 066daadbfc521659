/*
 * Checks the factory's registry. Names ending in wb give new, unopened record files, and
 * InitFactory registers only once. A later registration replaces an extension's maker, and names
 * without a bound extension end the program.
 */
#include "database/factory.h"

#include <gtest/gtest.h>

#include <memory>

#include "database/file.h"

namespace {

// Keeps each test's registrations out of the others.
class Factory : public ::testing::Test {
protected:
    void SetUp() override {
        InitFactory();
        // Taken after InitFactory, so every test starts from, and TearDown restores, the wb
        // binding alone.
        saved = Dispatcher;
    }
    void TearDown() override { Dispatcher = saved; }

    std::map<std::string, factory*> saved;
};

TEST_F(Factory, RecordFilesAreBoundToTheirExtension) {
    const std::unique_ptr<file> first(CreateDatabase("dict/en-fr.wb"));
    const std::unique_ptr<file> second(CreateDatabase("dict/en-fr.wb"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "") << "the new database is not opened";
    EXPECT_EQ(first->length(), 0);
    EXPECT_EQ(first->getSlave(), nullptr);
}

TEST_F(Factory, InitialisingTwiceRegistersOnce) {
    // Once the first registration is done, a cleared map stays empty, because the once-only flag
    // is already set.
    Dispatcher.clear();
    InitFactory();
    EXPECT_TRUE(Dispatcher.empty()) << "only the first call registers";
    Dispatcher = saved;
    InitFactory();
    ASSERT_EQ(Dispatcher.size(), 1u);
    EXPECT_EQ(Dispatcher.count("wb"), 1u);
}

TEST_F(Factory, RegisteringAnExtensionReplacesItsFactory) {
    struct Counting : factory {
        file* CreateObject() override {
            ++made;
            return new file;
        }
        int made = 0;
    } counting;
    RegisterFactory("wb", &counting);
    RegisterFactory("ub", &counting);
    delete CreateDatabase("a.wb");
    delete CreateDatabase("a.ub");
    EXPECT_EQ(counting.made, 2);
    EXPECT_EQ(Dispatcher.size(), 2u);
}

TEST_F(Factory, NamesWithoutABoundExtensionStopTheProgram) {
    // In turn: a different case, no dot, a dot at the very start, a dot only in the directory, an
    // empty extension, an empty name.
    for (const std::string name : {"en-fr.WB", "en-fr", ".wb", "dict.d/en-fr", "en-fr.", ""}) {
        EXPECT_EXIT(CreateDatabase(name), ::testing::ExitedWithCode(255),
                    "^Could not associate a binding with filename: " + name + "\nAborting\n$")
            << name;
    }
}

}  // namespace
