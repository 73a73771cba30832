#include "ui/card_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

using varnel::CardDirectory;
using varnel::DirectorySearch;

// A scratch file system: a working directory, the program's and the installed directory,
// a user and a system data directory, and the configuration directory (not created: the
// location file's directory is made when the file is first written).
class CardDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_->isValid());
        for (const char* dir :
             {"work", "program", "installed", "data/user", "data/system", "games"})
            ASSERT_TRUE(QDir().mkpath(path(dir)));
    }

    QString path(const QString& relative) const { return root_->filePath(relative); }

    // Starts again on an empty scratch file system.
    void freshRoot() {
        root_ = std::make_unique<QTemporaryDir>();
        SetUp();
    }

    // Makes <dir>/cards holding the default back.
    void makeCards(const QString& dir) const {
        ASSERT_TRUE(QDir().mkpath(dir + "/cards"));
        QFile back(dir + "/cards/b.gif");
        ASSERT_TRUE(back.open(QIODevice::WriteOnly));
    }

    DirectorySearch search() const {
        return {path("config/varnel"),
                path("work"),
                path("program"),
                path("installed"),
                {path("data/user"), path("data/system")}};
    }

    void writeLocationFile(const QByteArray& content) const {
        ASSERT_TRUE(QDir().mkpath(path("config/varnel")));
        QFile file(path("config/varnel/CardLoc.dir"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray locationFile() const {
        QFile file(path("config/varnel/CardLoc.dir"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<QTemporaryDir> root_ = std::make_unique<QTemporaryDir>();
};

TEST_F(CardDirectoryTest, RememberedLocationIsFoundAtOnce) {
    makeCards(path("games"));
    const QByteArray content = path("games").toUtf8() + "\n";
    writeLocationFile(content);

    CardDirectory directory(search());
    EXPECT_TRUE(directory.openTest());
    EXPECT_EQ(directory.cardsDir(), path("games/cards"));
    EXPECT_EQ(directory.text2(), path("games"));
    EXPECT_FALSE(directory.promptShown());
    EXPECT_TRUE(directory.cardBackExists());
    EXPECT_FALSE(directory.cardBackExists("c"));
    EXPECT_EQ(locationFile(), content);  // read, never rewritten
}

// What a location file may hold, hand-edited or written elsewhere.
TEST_F(CardDirectoryTest, LocationFileFirstLineIsTheLocation) {
    makeCards(path("games"));
    const QByteArray games = path("games").toUtf8();
    const struct {
        QByteArray content;
        bool proper;
    } cases[] = {
        {games, true},                                        // no line end
        {games + "\r\n", true},                               // DOS line end
        {games + "/\n", true},                                // trailing separator
        {games + "\n" + path("work").toUtf8() + "\n", true},  // only the first line counts
        {"../games\n", true},                                 // relative to the working directory
        {" " + games + "\n", false},                          // blanks are part of a line as read
        {path("games/cards").toUtf8() + "\n", false},         // the "cards" directory itself
        {"\n", false},                                        // an empty line names no location
        {"", false},                                          // no line at all
    };
    for (const auto& c : cases) {
        writeLocationFile(c.content);
        CardDirectory directory(search());
        EXPECT_EQ(directory.openTest(), c.proper) << c.content.toStdString();
        EXPECT_EQ(directory.promptShown(), !c.proper) << c.content.toStdString();
        EXPECT_EQ(directory.cardsDir(), c.proper ? path("games/cards") : QString())
            << c.content.toStdString();
        if (!c.proper) {
            EXPECT_EQ(directory.text2(), path("work")) << c.content.toStdString();
        }
    }
}

// A first start, from any directory: the location file is created with the place whose
// "cards" the search finds first, or the working directory when it alone has them; the
// pictures are found at once and the next start reads the file.
TEST_F(CardDirectoryTest, MissingFileRemembersWhereThePicturesAre) {
    const struct {
        QStringList withCards;
        QString remembered;
    } cases[] = {
        {{"work"}, "work"},
        {{"program", "work"}, "program"},
        {{"installed"}, "installed"},
        {{"data/system/varnel"}, "data/system/varnel"},
    };
    for (const auto& c : cases) {
        QTemporaryDir scratch;
        const auto at = [&scratch](const QString& relative) { return scratch.filePath(relative); };
        for (const QString& dir : c.withCards) makeCards(at(dir));
        const DirectorySearch search{at("config"),
                                     at("work"),
                                     at("program"),
                                     at("installed"),
                                     {at("data/user"), at("data/system")}};
        CardDirectory directory(search);
        EXPECT_TRUE(directory.openTest()) << c.remembered.toStdString();
        EXPECT_EQ(directory.cardsDir(), at(c.remembered + "/cards"));
        EXPECT_EQ(directory.text2(), at(c.remembered));
        EXPECT_FALSE(directory.promptShown());
        QFile file(at("config/CardLoc.dir"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), at(c.remembered).toUtf8() + "\n");

        CardDirectory nextStart(search);
        EXPECT_TRUE(nextStart.openTest());
        EXPECT_EQ(nextStart.cardsDir(), at(c.remembered + "/cards"));
    }
}

TEST_F(CardDirectoryTest, MissingFileWithNoPicturesAnywhereRemembersTheWorkingDirectory) {
    CardDirectory directory(search());
    EXPECT_FALSE(directory.openTest());
    EXPECT_TRUE(directory.promptShown());
    EXPECT_EQ(directory.cardsDir(), QString());
    EXPECT_EQ(locationFile(), path("work").toUtf8() + "\n");
}

// With a location that fails (a folder since removed), the first "cards" in the fixed order
// supplies CardsDir, and the prompt stays with the place that holds it (the working directory
// when none was found): confirming the prompt as it stands makes the location proper.
TEST_F(CardDirectoryTest, FailedLocationSearchesInOrder) {
    const struct {
        QStringList withCards;
        QString found;
    } cases[] = {
        {{"program", "installed", "data/user/varnel", "data/system/varnel"}, "program/cards"},
        {{"installed", "data/user/varnel", "data/system/varnel"}, "installed/cards"},
        {{"data/user/varnel", "data/system/varnel"}, "data/user/varnel/cards"},
        {{"data/system/varnel"}, "data/system/varnel/cards"},
        {{"data/system"}, ""},  // a data directory's own "cards" is not looked at
        {{}, ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const auto at = [&](const QString& relative) { return scratch.filePath(relative); };
        for (const QString& dir : c.withCards) makeCards(at(dir));
        // A remembered location without "cards": the search runs and the prompt stays.
        ASSERT_TRUE(QDir().mkpath(at("config")));
        QFile location(at("config/CardLoc.dir"));
        ASSERT_TRUE(location.open(QIODevice::WriteOnly));
        location.write(at("elsewhere").toUtf8() + "\n");
        location.close();
        CardDirectory directory({at("config"),
                                 at("work"),
                                 at("program"),
                                 at("installed"),
                                 {at("data/user"), at("data/system")}});
        EXPECT_FALSE(directory.openTest()) << c.found.toStdString();
        EXPECT_EQ(directory.cardsDir(), c.found.isEmpty() ? QString() : at(c.found));
        EXPECT_TRUE(directory.promptShown());
        EXPECT_EQ(directory.text2(),
                  c.found.isEmpty() ? at("work") : QFileInfo(at(c.found)).path());
        EXPECT_EQ(directory.cardBackExists(), !c.found.isEmpty());
        EXPECT_EQ(directory.confirm(directory.text2()), !c.found.isEmpty());
        EXPECT_EQ(directory.cardsDir(), c.found.isEmpty() ? QString() : at(c.found));
    }
}

TEST_F(CardDirectoryTest, ConfirmRemembersAProperLocationAndHidesThePrompt) {
    makeCards(path("program"));
    makeCards(path("games"));
    writeLocationFile(path("work").toUtf8() + "\n");
    CardDirectory directory(search());
    EXPECT_FALSE(directory.openTest());
    EXPECT_EQ(directory.cardsDir(), path("program/cards"));
    ASSERT_TRUE(directory.promptShown());

    // The "cards" directory itself is not a proper location; the prompt stays, and the
    // pictures found by the search stay in use.
    EXPECT_FALSE(directory.confirm(path("games/cards")));
    EXPECT_TRUE(directory.promptShown());
    EXPECT_EQ(directory.text2(), path("program"));
    EXPECT_EQ(directory.cardsDir(), path("program/cards"));
    EXPECT_EQ(locationFile(), path("games/cards").toUtf8() + "\n");

    EXPECT_TRUE(directory.confirm("  " + path("games") + " \t"));
    EXPECT_FALSE(directory.promptShown());
    EXPECT_EQ(directory.text2(), path("games"));
    EXPECT_EQ(directory.cardsDir(), path("games/cards"));
    EXPECT_EQ(locationFile(), path("games").toUtf8() + "\n");

    CardDirectory nextStart(search());
    EXPECT_TRUE(nextStart.openTest());
    EXPECT_FALSE(nextStart.promptShown());
    EXPECT_EQ(nextStart.cardsDir(), path("games/cards"));
}

TEST_F(CardDirectoryTest, UnwritableConfigurationStillTestsTheLocation) {
    makeCards(path("games"));
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DirectorySearch unwritable = search();
    unwritable.configDir = path("blocker/varnel");  // under a plain file: cannot be made

    CardDirectory directory(unwritable);
    EXPECT_FALSE(directory.openTest());
    EXPECT_TRUE(directory.promptShown());
    EXPECT_FALSE(directory.confirm(path("work")));
    EXPECT_TRUE(directory.confirm(path("games")));
    EXPECT_EQ(directory.cardsDir(), path("games/cards"));
    EXPECT_FALSE(directory.promptShown());
    EXPECT_FALSE(QFileInfo::exists(path("blocker/varnel")));
}

TEST_F(CardDirectoryTest, MissingBackShowsThePromptWithTheWorkingDirectory) {
    ASSERT_TRUE(QDir().mkpath(path("games/cards")));  // no pictures in it
    writeLocationFile(path("games").toUtf8() + "\n");
    CardDirectory directory(search());
    EXPECT_TRUE(directory.openTest());
    EXPECT_FALSE(directory.cardBackExists());
    directory.showPrompt();
    EXPECT_TRUE(directory.promptShown());
    EXPECT_EQ(directory.text2(), path("work"));

    CardDirectory nothing(search());
    EXPECT_FALSE(nothing.cardBackExists());  // no CardsDir yet
}

// Bytes this process has read from files so far (Linux), or -1 where that is not known.
qint64 bytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A location file nobody would write by hand: the game still starts, never blocks, and the
// search finds the pictures (or, with none anywhere, leaves CardsDir empty for the prompt).
// Something that is not a regular file in the location file's place counts as a missing file
// whose rewrite fails: it is neither read nor replaced, and the search's find is used.
TEST_F(CardDirectoryTest, BadLocationFilesFallBackToTheSearch) {
    const auto location = [this] { return path("config/varnel/CardLoc.dir"); };
    const struct {
        const char* name;
        std::function<void()> make;
        bool countsAsMissing;
        bool needsPermissions;  // unreadable only for a user without root's rights
    } cases[] = {
        {"empty", [&] { writeLocationFile(""); }, false, false},
        {"binary",
         [&] {
             static const char bytes[] =
                 "\x7f"
                 "ELF\x02\x01\x00\xff\xfe/tmp\n\x00\x01";
             writeLocationFile(QByteArray(bytes, sizeof bytes - 1));
         },
         false, false},
        {"one 1 MB line", [&] { writeLocationFile(QByteArray(1 << 20, 'x')); }, false, false},
        {"a regular file",
         [&] {
             writeLocationFile(path("games/notes.txt").toUtf8() + "\n");
             QFile notes(path("games/notes.txt"));
             ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
         },
         false, false},
        {"a directory without cards", [&] { writeLocationFile(path("games").toUtf8()); }, false,
         false},
        {"an unreadable directory",
         [&] {
             makeCards(path("locked"));
             ASSERT_EQ(chmod(path("locked").toLocal8Bit().constData(), 0), 0);
             writeLocationFile(path("locked").toUtf8() + "\n");
         },
         false, true},
        {"an unreadable location file",
         [&] {
             writeLocationFile(path("program").toUtf8() + "\n");
             ASSERT_EQ(chmod(location().toLocal8Bit().constData(), 0), 0);
         },
         false, true},
        {"a named pipe in place of the file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(path("config/varnel")));
             ASSERT_EQ(mkfifo(location().toLocal8Bit().constData(), 0600), 0);
         },
         true, false},
        {"a directory in place of the file", [&] { ASSERT_TRUE(QDir().mkpath(location())); }, true,
         false},
    };
    const bool root = geteuid() == 0;
    for (const bool pictures : {true, false}) {
        for (const auto& c : cases) {
            // Root reads whatever it likes; ctest runs this program as an unprivileged user.
            if (c.needsPermissions && root) continue;
            SCOPED_TRACE(std::string(c.name) + (pictures ? ", pictures" : ", no pictures"));
            freshRoot();
            if (pictures) makeCards(path("program"));
            c.make();
            CardDirectory directory(search());
            const bool proper = directory.openTest();
            EXPECT_EQ(proper, c.countsAsMissing && pictures);
            EXPECT_EQ(directory.promptShown(), !proper);
            EXPECT_EQ(directory.cardsDir(), pictures ? path("program/cards") : QString());
            if (!proper) {
                EXPECT_EQ(directory.text2(), pictures ? path("program") : path("work"));
            }
            if (c.countsAsMissing) {
                EXPECT_FALSE(QFileInfo(location()).isFile());
            }
            // Writable again, so that the scratch directory can be removed.
            chmod(path("locked").toLocal8Bit().constData(), 0700);
        }
    }
}

// The location file is read no further than the first line's first 4 KB, counted as the
// bytes the process reads: a line of 1 MB is cut there (here its first 4 KB name a proper
// location, padded with "./"), and a buffered read would have fetched a block of 16 KB.
TEST_F(CardDirectoryTest, ReadsNoMoreThanTheFirstLinesFirst4KB) {
    makeCards(path("games"));
    QByteArray line = path("games").toUtf8() + "/";
    while (line.size() < varnel::kLocationReadLimit) line += "./";
    line += QByteArray((1 << 20) - line.size(), 'x');
    writeLocationFile(line + "\n" + path("work").toUtf8() + "\n");

    CardDirectory directory(search());
    const qint64 before = bytesReadSoFar();
    EXPECT_TRUE(directory.openTest());
    const qint64 after = bytesReadSoFar();
    EXPECT_EQ(directory.cardsDir(), path("games/cards"));
    if (before < 0) GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    // The second look at /proc/self/io counts itself too: a few hundred bytes.
    EXPECT_LE(after - before, varnel::kLocationReadLimit + 1024);
}

TEST(CardDirectoryForThisProgram, UsesTheUserConfigurationAndDataLocations) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    const DirectorySearch search = CardDirectory::forThisProgram("/opt/varnel/lib/varnel");
    EXPECT_EQ(search.configDir, home.filePath("config/varnel"));
    EXPECT_EQ(search.workingDir, QDir::currentPath());
    EXPECT_EQ(search.installedDir, "/opt/varnel/lib/varnel");
    ASSERT_FALSE(search.dataDirs.isEmpty());
    EXPECT_EQ(search.dataDirs.front(), home.filePath("data"));
    EXPECT_EQ(CardDirectory(search).locationFile(), home.filePath("config/varnel/CardLoc.dir"));
}

}  // namespace
