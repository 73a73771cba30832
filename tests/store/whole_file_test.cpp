#include "store/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/writes_fail.h"

namespace varnel::store {
namespace {

namespace fs = std::filesystem;

// A fresh directory for each test, removed afterwards.
class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/varnel-store-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::string contentOf(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Every name in the directory: no temporary file may be left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(WholeFile, WritesAndReplacesLeavingNothingBeside) {
    const std::string file = path("settings.ini");
    EXPECT_EQ(writeWhole(file, "first\n"), "");
    EXPECT_EQ(contentOf(file), "first\n");
    EXPECT_EQ(writeWhole(file, "second, longer\n"), "");
    EXPECT_EQ(contentOf(file), "second, longer\n");
    EXPECT_EQ(writeWhole(file, ""), "");
    EXPECT_EQ(contentOf(file), "");
    EXPECT_EQ(names(), std::vector<std::string>{"settings.ini"});
    const ReadFile read = readRegular(file, 100);
    EXPECT_EQ(read.found, Found::Read);
}

// The temporary files a program killed in the middle of a write left beside a kept file go
// with the next write of that file; those of a program still running, and those of other
// files, stay.
TEST_F(WholeFile, AWriteClearsTheTemporariesOfAProgramKilledWhileWriting) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a process that is no longer running
    const std::string gone = std::to_string(child), running = std::to_string(::getppid());
    for (const std::string& name : std::vector<std::string>{
             "game.json.tmp-" + gone + "-0", "game.json.tmp-" + gone + "-7",
             "game.json.tmp-" + running + "-0", "settings.ini.tmp-" + gone + "-0",
             "game.json.tmp-x-0", "game.json.tmp-" + gone}) {
        std::ofstream(path(name.c_str())) << "{\"half\":";
    }
    EXPECT_EQ(writeWhole(path("game.json"), "{}"), "");
    std::vector<std::string> left{"game.json", "game.json.tmp-" + gone,
                                  "game.json.tmp-" + running + "-0", "game.json.tmp-x-0",
                                  "settings.ini.tmp-" + gone + "-0"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(names(), left);
}

// A failed write (a full disk) leaves the old file whole, or no file, and no temporary one.
TEST_F(WholeFile, AFailedWriteLeavesTheOldFile) {
    const std::string file = path("CardLoc.dir");
    ASSERT_EQ(writeWhole(file, "/usr/lib/varnel\n"), "");
    std::string error;
    {
        testing::WritesFail full;
        error = writeWhole(file, "/somewhere/else\n");
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(contentOf(file), "/usr/lib/varnel\n");
    EXPECT_EQ(names(), std::vector<std::string>{"CardLoc.dir"});
    {
        testing::WritesFail full;
        error = writeWhole(path("new.ini"), "x\n");
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(names(), std::vector<std::string>{"CardLoc.dir"});
}

// What is not a regular file is neither read (a named pipe would hold the reader up for
// good) nor replaced; a file past the limit is not read.
TEST_F(WholeFile, OnlyRegularFilesAreReadOrReplaced) {
    const std::string pipe = path("settings.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(readRegular(pipe, 1000).found, Found::NotRegular);
    EXPECT_NE(writeWhole(pipe, "x"), "");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(regularOrAbsent(pipe));
    EXPECT_EQ(readRegular(dir_.string(), 1000).found, Found::NotRegular);
    EXPECT_EQ(readRegular("/dev/null", 1000).found, Found::NotRegular);

    EXPECT_EQ(readRegular(path("none"), 1000).found, Found::Absent);
    EXPECT_TRUE(regularOrAbsent(path("none")));
    const std::string big = path("big");
    ASSERT_EQ(writeWhole(big, std::string(1001, 'x')), "");
    EXPECT_EQ(readRegular(big, 1000).found, Found::TooLarge);
    const ReadFile whole = readRegular(big, 1001);
    EXPECT_EQ(whole.found, Found::Read);
    EXPECT_EQ(whole.bytes.size(), 1001u);
}

// A kept file that is a link stays one: its target takes the new content.
TEST_F(WholeFile, ALinkKeepsPointingAtItsTarget) {
    const std::string target = path("kept.ini");
    const std::string link = path("settings.ini");
    ASSERT_EQ(writeWhole(target, "old\n"), "");
    fs::create_symlink(target, link);
    EXPECT_EQ(writeWhole(link, "new\n"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new\n");
}

}  // namespace
}  // namespace varnel::store
