/*
 * Exercises the launcher code through desktopDirectory and desktopEntryText and through
 * LauncherWriter::write on a temporary home. QtTest runs init before and cleanup after each test
 * function and each data row, so every case gets a new TestHome and an empty messages_ list.
 * writerFor routes each message a writer reports into that list, and tests assert on its size and
 * text. Data rows carry placeholders such as @HOME@, @DESKTOP@ or @INSTALL@ that the test function
 * replaces once the temporary paths are known. Results are checked on disk: content against
 * desktopEntryText, the execute bits, and that no other entry is left beside the launcher.
 */
#include "installer/launcher.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <memory>

#include "tests/installer/test_home.h"

using desklink::LauncherWriter;

namespace {

// Expected entry text with its keys in a fixed order; the multi-argument arg fills %1 to %4 in one
// pass, so text inside a substituted path is not scanned for placeholders again.
QString entryWith(const QString& exec, const QString& path, const QString& icon) {
    return QStringLiteral(
               "[Desktop Entry]\nType=Application\nName=Varnel\nComment=%4\n"
               "Exec=%1\nPath=%2\nIcon=%3\n")
        .arg(exec, path, icon, QString::fromLatin1(desklink::kLauncherComment));
}

// Everything in a directory, hidden files included: a failed or finished write must leave
// no temporary file behind.
QStringList entriesOf(const QString& directory) {
    // Hidden shows dot files such as a temporary file, System shows special files, and
    // NoDotAndDotDot drops "." and "..", so a directory with nothing in it lists as empty.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
}

// A save that reports success but leaves no file, as a save that silently goes astray.
bool saveNothing(const QString&, const QByteArray&, QString&) { return true; }

// Masking a file's permissions with this and comparing the result with the mask passes only when
// owner, group and others may all execute.
constexpr QFileDevice::Permissions kExecutableByAll =
    QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    // A new temporary home for each case, so no case sees files or messages left by another.
    void init() {
        user_ = std::make_unique<TestHome>();
        QVERIFY(user_->isValid());
        messages_.clear();
    }
    void cleanup() {
        // A desktop made read-only by a test must be writable again to be removed.
        QFile::setPermissions(user_->defaultDesktop(), QFileDevice::ReadOwner |
                                                           QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
        // Reset only after the permissions are restored, as the removal needs a writable desktop.
        user_.reset();
    }

    void desktopDirectoryFollowsUserSetting_data();
    void desktopDirectoryFollowsUserSetting();
    void entryTextEscapesEveryPath_data();
    void entryTextEscapesEveryPath();
    void writesLauncherThatStartsTheGame_data();
    void writesLauncherThatStartsTheGame();
    void secondPressRewritesLauncher();
    void fallbackCopiesOnlyWhenSavedFileIsMissing_data();
    void fallbackCopiesOnlyWhenSavedFileIsMissing();
    void failureReportsWhatAndWhereAndLeavesNothing_data();
    void failureReportsWhatAndWhereAndLeavesNothing();
    void aLinkNamedLikeTheLauncherIsReplacedNotFollowed_data();
    void aLinkNamedLikeTheLauncherIsReplacedNotFollowed();
    void aDesktopThatDoesNotExistYetIsMade();

private:
    // The writer's message sink appends to messages_, so a test can count the messages and read
    // their text after write().
    LauncherWriter writerFor(const QString& installDirectory) {
        return LauncherWriter(installDirectory,
                              [this](const QString& message) { messages_.append(message); });
    }

    std::unique_ptr<TestHome> user_;
    QStringList messages_;
};

void LauncherTest::desktopDirectoryFollowsUserSetting_data() {
    QTest::addColumn<QString>("userDirs");   // user-dirs.dirs; "-" for no file
    QTest::addColumn<bool>("configInHome");  // XDG_CONFIG_HOME unset: ~/.config is read
    QTest::addColumn<QString>("expected");   // @HOME@ and @ROOT@ stand for the temporary dirs

    // With no settings file the desktop is $HOME/Desktop.
    QTest::newRow("no settings file") << "-" << false << "@HOME@/Desktop";
    QTest::newRow("home-relative setting") << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                           << false << "@HOME@/Schreibtisch";
    // An absolute value may stand without quotes; @ROOT@ is replaced in the file text before it is
    // written.
    QTest::newRow("absolute setting, unquoted") << "XDG_DESKTOP_DIR=@ROOT@/elsewhere\n"
                                                << false << "@ROOT@/elsewhere";
    QTest::newRow("shell escapes undone")
        << "XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\" \\$1 \\\\ \\`x\\`\"\n"
        << false << "@HOME@/My \"Desk\" $1 \\ `x`";
    // The commented line and the download key are skipped, blanks before a key are allowed, and of
    // the two desktop settings the later one wins.
    QTest::newRow("comments, other keys, last setting wins")
        << "# XDG_DESKTOP_DIR=\"$HOME/commented\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
           "XDG_DESKTOP_DIR=\"$HOME/first\"\n  XDG_DESKTOP_DIR=\"$HOME/last\"\n"
        << false << "@HOME@/last";
    // A relative value is not used; the default desktop is taken instead.
    QTest::newRow("relative setting falls back") << "XDG_DESKTOP_DIR=\"Desk\"\n"
                                                 << false << "@HOME@/Desktop";
    QTest::newRow("trailing comment is not part of the name")
        << "XDG_DESKTOP_DIR=\"$HOME/Desk\"   # the desktop, moved\n"
        << false << "@HOME@/Desk";
    // A tab before the # ends an unquoted value as a blank does.
    QTest::newRow("trailing comment after an unquoted value")
        << "XDG_DESKTOP_DIR=$HOME/Desk\t# moved\n"
        << false << "@HOME@/Desk";
    QTest::newRow("a # inside quotes is part of the name") << "XDG_DESKTOP_DIR=\"$HOME/Desk #2\"\n"
                                                           << false << "@HOME@/Desk #2";
    // An unclosed quote gives the default rather than part of the text.
    QTest::newRow("open quote falls back") << "XDG_DESKTOP_DIR=\"$HOME/Desk\n"
                                           << false << "@HOME@/Desktop";
    // An unquoted value with a blank in it is malformed and falls back too.
    QTest::newRow("two words fall back") << "XDG_DESKTOP_DIR=$HOME/Desk top\n"
                                         << false << "@HOME@/Desktop";
    QTest::newRow("empty setting falls back") << "XDG_DESKTOP_DIR=\n" << false << "@HOME@/Desktop";
    // A malformed last setting does not let the earlier valid one stand: the result is the
    // default, not $HOME/first.
    QTest::newRow("an odd last setting undoes an earlier one")
        << "XDG_DESKTOP_DIR=\"$HOME/first\"\nXDG_DESKTOP_DIR=\"$HOME/open\n"
        << false << "@HOME@/Desktop";
    // Only $HOME is expanded, so "$HOMEDIR/Desk" stays relative and falls back.
    QTest::newRow("other variables are not expanded") << "XDG_DESKTOP_DIR=\"$HOMEDIR/Desk\"\n"
                                                      << false << "@HOME@/Desktop";
    // Unreadable bytes give the default rather than a failure.
    QTest::newRow("binary file") << QString::fromLatin1(
                                        "\x7f"
                                        "ELF\x01\x02\n\xff\xfe\n")
                                 << false << "@HOME@/Desktop";
    QTest::newRow("XDG_CONFIG_HOME unset reads ~/.config")
        << "XDG_DESKTOP_DIR=\"$HOME/from dot config\"\n"
        << true << "@HOME@/from dot config";
}

void LauncherTest::desktopDirectoryFollowsUserSetting() {
    QFETCH(QString, userDirs);
    QFETCH(bool, configInHome);
    QFETCH(QString, expected);

    // The settings file goes in configHome; with configInHome the variable is unset and the file
    // goes to home/.config instead, the place the lookup must then read.
    QString configHome = user_->configHome();
    if (configInHome) {
        qunsetenv("XDG_CONFIG_HOME");
        configHome = user_->makeDirectory(QStringLiteral("home/.config"));
    }
    userDirs.replace(QStringLiteral("@ROOT@"), user_->root());
    // "-" writes no file at all, a different case from an empty one.
    if (userDirs != u"-") {
        QVERIFY(writeFile(configHome + QStringLiteral("/user-dirs.dirs"), userDirs.toUtf8()));
    }
    // The expected path is only known once the temporary home and root exist.
    expected.replace(QStringLiteral("@HOME@"), user_->home())
        .replace(QStringLiteral("@ROOT@"), user_->root());

    QCOMPARE(desklink::desktopDirectory(), expected);
}

void LauncherTest::entryTextEscapesEveryPath_data() {
    QTest::addColumn<QString>("installDirectory");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("icon");

    // A plain path goes into Exec bare; quoting is used only when a character needs it.
    QTest::newRow("ordinary") << "/opt/varnel"
                              << "/opt/varnel/varnel"
                              << "/opt/varnel"
                              << "/opt/varnel/varnel.png";
    // The root directory gives "/varnel", not "//varnel".
    QTest::newRow("root directory") << "/"
                                    << "/varnel"
                                    << "/"
                                    << "/varnel.png";
    // A blank makes Exec quote the whole path; Path and Icon keep blanks as they are.
    QTest::newRow("spaces") << "/home/a b/Varnel Game"
                            << "\"/home/a b/Varnel Game/varnel\""
                            << "/home/a b/Varnel Game"
                            << "/home/a b/Varnel Game/varnel.png";
    // In Exec a quote is backslashed inside the quotes, and that backslash is itself written
    // as \\ by the escaping of string values.
    QTest::newRow("quotes") << "/srv/say \"hi\"/it's"
                            << "\"/srv/say \\\\\"hi\\\\\"/it's/varnel\""
                            << "/srv/say \"hi\"/it's"
                            << "/srv/say \"hi\"/it's/varnel.png";
    // Exec doubles each % ("/srv/100%" becomes "/srv/100%%") while Path and Icon keep single ones;
    // with no blank or quote Exec stays unquoted.
    QTest::newRow("percent signs, no other reserved character") << "/srv/100%/%f"
                                                                << "/srv/100%%/%%f/varnel"
                                                                << "/srv/100%/%f"
                                                                << "/srv/100%/%f/varnel.png";
    QTest::newRow("backslash, dollar, backtick")
        << "/srv/a\\b/$HOME/`x`"
        << "\"/srv/a\\\\\\\\b/\\\\$HOME/\\\\`x\\\\`/varnel\""
        << "/srv/a\\\\b/$HOME/`x`"
        << "/srv/a\\\\b/$HOME/`x`/varnel.png";
    // Newline and tab become \n and \t in every value; the blank ending Path becomes \s, while the
    // same blank inside the Exec and Icon values stays a blank.
    QTest::newRow("newline, tab, blank at the end") << "/srv/line\nbreak\tand "
                                                    << "\"/srv/line\\nbreak\\tand /varnel\""
                                                    << "/srv/line\\nbreak\\tand\\s"
                                                    << "/srv/line\\nbreak\\tand /varnel.png";
    // These characters make Exec quote the path but need no backslash; Path and Icon keep them
    // unchanged.
    QTest::newRow("other shell characters") << "/srv/a;b|c&d<e>f~g*h?i#j(k)"
                                            << "\"/srv/a;b|c&d<e>f~g*h?i#j(k)/varnel\""
                                            << "/srv/a;b|c&d<e>f~g*h?i#j(k)"
                                            << "/srv/a;b|c&d<e>f~g*h?i#j(k)/varnel.png";
}

void LauncherTest::entryTextEscapesEveryPath() {
    QFETCH(QString, installDirectory);
    QFETCH(QString, exec);
    QFETCH(QString, path);
    QFETCH(QString, icon);
    // The whole text is compared, so a difference in any key or in their order fails the row.
    QCOMPARE(desklink::desktopEntryText(installDirectory), entryWith(exec, path, icon));
}

void LauncherTest::writesLauncherThatStartsTheGame_data() {
    QTest::addColumn<QString>("installName");
    QTest::newRow("ordinary") << "varnel";
    // A name holding "/" makes one directory inside another.
    QTest::newRow("spaces") << "Card Games/Varnel Game";
    QTest::newRow("quotes") << "say \"hi\"/it's";
    QTest::newRow("percent signs") << "100% fun %f";
    QTest::newRow("backslash, dollar, backtick") << "a\\b $HOME `x`";
    QTest::newRow("newline") << "line\nbreak";
    QTest::newRow("everything at once") << "it's \"100%\" $x `y` \\ a\nb";
}

// The real file on the real (temporary) desktop: made where the user's desktop is, with the
// entry for the install directory, executable, nothing else left there. Where the tools are
// installed, desktop-file-validate accepts it and GLib's launcher starts the game's program
// file in the install directory.
void LauncherTest::writesLauncherThatStartsTheGame() {
    QFETCH(QString, installName);
    const QString install = user_->makeGameDirectory(installName);
    QVERIFY(!install.isEmpty());
    // The desktop must not exist yet, so a passing write also shows that the writer makes it.
    QVERIFY(!QFileInfo::exists(user_->defaultDesktop()));

    QVERIFY(writerFor(install).write());
    // A successful write reports nothing.
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));

    const QString launcher = user_->defaultDesktop() + QStringLiteral("/Varnel.desktop");
    // Only the launcher is left: no temporary file beside it.
    QCOMPARE(entriesOf(user_->defaultDesktop()), QStringList{QStringLiteral("Varnel.desktop")});
    QCOMPARE(QString::fromUtf8(readAll(launcher)), desklink::desktopEntryText(install));
    QCOMPARE(QFileInfo(launcher).permissions() & kExecutableByAll, kExecutableByAll);

    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Checked only where desktop-file-validate is installed.
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {launcher});
        QVERIFY(validate.waitForFinished());
        const QString output = QString::fromUtf8(validate.readAll());
        // An exit code of 0 alone would let warnings pass, so the output must also be empty.
        QVERIFY2(validate.exitCode() == 0 && output.isEmpty(), qPrintable(output));  // no warning
    }

    // GLib 2.74 looks the program up before it turns %% back into %, so it refuses a launcher
    // whose program path holds a percent sign; such paths are checked by the text alone.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty() || install.contains(u'%')) return;
    // The fake game below writes $0, its working directory and its argument count, so the check
    // proves that Exec named the program, Path set the directory and no argument was added.
    const QString report = user_->root() + QStringLiteral("/started.txt");
    // NUL after each value, as a path may hold newlines.
    const QByteArray fakeGame = "#!/bin/sh\nprintf '%s\\0%s\\0%s\\0' \"$0\" \"$(pwd)\" \"$#\" > '" +
                                QFile::encodeName(report) + "'\n";
    const QString program = install + QStringLiteral("/varnel");
    // Puts that script at the game program's path and makes it executable for all.
    QVERIFY(writeFile(program, fakeGame));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | kExecutableByAll));
    QProcess launch;
    launch.start(gio, {QStringLiteral("launch"), launcher});
    QVERIFY(launch.waitForFinished());
    QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
    // gio launch may return before the started program has written, so the test waits up to 10 s
    // for all three NUL-ended values.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(report).count('\0') == 3, 10000);
    // Expected: the program path, the install directory as working directory and "0" arguments,
    // each followed by NUL (QChar() is U+0000).
    QCOMPARE(QString::fromUtf8(readAll(report)),
             program + QChar() + install + QChar() + QStringLiteral("0") + QChar());
}

void LauncherTest::secondPressRewritesLauncher() {
    const QString install = user_->makeGameDirectory(QStringLiteral("install"));
    const LauncherWriter writer = writerFor(install);
    QVERIFY(writer.write());

    const QString launcher = user_->defaultDesktop() + QStringLiteral("/Varnel.desktop");
    // Stale content without execute bits stands for a broken earlier launcher.
    QVERIFY(writeFile(launcher, "stale"));
    QVERIFY(QFile::setPermissions(launcher, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // The same writer writes again: content is replaced and the execute bits restored, with no
    // message and no leftover file.
    QVERIFY(writer.write());
    QCOMPARE(QString::fromUtf8(readAll(launcher)), desklink::desktopEntryText(install));
    QCOMPARE(QFileInfo(launcher).permissions() & kExecutableByAll, kExecutableByAll);
    QCOMPARE(entriesOf(user_->defaultDesktop()), QStringList{QStringLiteral("Varnel.desktop")});
    QVERIFY(messages_.isEmpty());
}

void LauncherTest::fallbackCopiesOnlyWhenSavedFileIsMissing_data() {
    QTest::addColumn<bool>("saveWorks");        // false: the save reports success, writes nothing
    QTest::addColumn<bool>("readyMade");        // a ready-made launcher in the install directory
    QTest::addColumn<QByteArray>("onDesktop");  // the desktop's launcher before the press
    QTest::addColumn<QByteArray>("expected");   // and after it; "" for none
    QTest::addColumn<bool>("result");

    // Stands for the entry text, which depends on the install path and is filled in by the test
    // function.
    const QByteArray saved = "@SAVED@";
    QTest::newRow("saved launcher is there: ready-made not copied")
        << true << true << QByteArray() << saved << true;
    // saveNothing leaves no launcher on the desktop, so the ready-made file from the install
    // directory is copied there.
    QTest::newRow("saved launcher missing: ready-made copied")
        << false << true << QByteArray() << QByteArray("ready-made") << true;
    // With nothing to copy, write() returns false, yet the test still expects no message.
    QTest::newRow("saved launcher missing, no ready-made: nothing")
        << false << false << QByteArray() << QByteArray() << false;
    // The save reports success and a file is already there, so nothing is copied and its content
    // stays "earlier".
    QTest::newRow("existing desktop file never overwritten")
        << false << true << QByteArray("earlier") << QByteArray("earlier") << true;
}

void LauncherTest::fallbackCopiesOnlyWhenSavedFileIsMissing() {
    QFETCH(bool, saveWorks);
    QFETCH(bool, readyMade);
    QFETCH(QByteArray, onDesktop);
    QFETCH(QByteArray, expected);
    QFETCH(bool, result);

    const QString install = user_->makeGameDirectory(QStringLiteral("install"));
    const QString desktop = user_->makeDirectory(QStringLiteral("home/Desktop"));
    const QString launcher = desktop + QStringLiteral("/Varnel.desktop");
    if (readyMade) QVERIFY(writeFile(install + QStringLiteral("/Varnel.desktop"), "ready-made"));
    if (!onDesktop.isEmpty()) QVERIFY(writeFile(launcher, onDesktop));
    if (expected == "@SAVED@") expected = desklink::desktopEntryText(install).toUtf8();

    LauncherWriter writer = writerFor(install);
    // Only rows with a failing save swap in saveNothing.
    if (!saveWorks) writer.setSaveFunction(&saveNothing);
    QCOMPARE(writer.write(), result);

    // The launcher exists exactly when some content is expected.
    QCOMPARE(QFileInfo::exists(launcher), !expected.isEmpty());
    QCOMPARE(readAll(launcher), expected);
    // No row reports a message, the false result included.
    QVERIFY(messages_.isEmpty());
}

// Rows are matched by prefix, and @INSTALL@, @CONFIG@ and @HOME@ are replaced as well as
// @DESKTOP@.
void LauncherTest::failureReportsWhatAndWhereAndLeavesNothing_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("expectedMessage");  // @DESKTOP@ stands for the desktop path

    QTest::newRow("desktop path is a regular file")
        << "desktop is file"
        << "The desktop directory \"@DESKTOP@\" does not exist and could not be created, so "
           "no launcher was put there.";
    QTest::newRow("desktop cannot be made under a file")
        << "desktop under file"
        << "The desktop directory \"@DESKTOP@\" does not exist and could not be created, so "
           "no launcher was put there.";
    // A row ending in "written: " leaves the reason to the system; the test checks only that some
    // text follows it.
    QTest::newRow("launcher path is a directory")
        << "launcher is directory"
        << "The launcher \"@DESKTOP@/Varnel.desktop\" could not be written: ";
    QTest::newRow("read-only desktop")
        << "read-only"
        << "The launcher \"@DESKTOP@/Varnel.desktop\" could not be written: ";
    QTest::newRow("no game program in the install directory")
        << "no game"
        << "The game program \"@INSTALL@/varnel\" was not found, so no launcher was put on the "
           "desktop.";
    QTest::newRow("install directory not valid UTF-8")
        << "install not UTF-8"
        << "The install directory \"@INSTALL@\" is not valid UTF-8, so a launcher cannot name it";
    QTest::newRow("desktop setting not valid UTF-8")
        << "setting not UTF-8"
        << "The desktop directory set in \"@CONFIG@/user-dirs.dirs\" is not valid UTF-8, so no "
           "launcher was put there.";
    QTest::newRow("home directory not valid UTF-8")
        << "home not UTF-8"
        << "The home directory \"@HOME@\" is not valid UTF-8";
    QTest::newRow("HOME unset")
        << "home unset"
        << "The home directory is not set (HOME is unset or empty), so the desktop directory "
           "cannot be named and no launcher was put there.";
    QTest::newRow("HOME empty")
        << "home empty"
        << "The home directory is not set (HOME is unset or empty), so the desktop directory "
           "cannot be named and no launcher was put there.";
    QTest::newRow("control character in the install directory")
        << "control character"
        << "The game's directory \"@INSTALL@\" holds the control character U+0001, which a "
           "launcher cannot name, so no launcher was put on the desktop.";
    // The failing save's own error text follows the colon, and unlike a save that falsely reports
    // success, no ready-made copy is made.
    QTest::newRow("failed write, ready-made not copied")
        << "failed write"
        << "The launcher \"@DESKTOP@/Varnel.desktop\" could not be written: No space left";
}

// Each failure gives one message naming what failed and where, returns false and leaves the
// desktop as it was: no launcher, no temporary file, no fallback copy.
void LauncherTest::failureReportsWhatAndWhereAndLeavesNothing() {
    QFETCH(QString, failure);
    QFETCH(QString, expectedMessage);

    // The control-character row names its install directory with U+0001 in it.
    QString install =
        user_->makeGameDirectory(failure == u"control character" ? QStringLiteral("in\x01stall")
                                                                 : QStringLiteral("install"));
    // Every row has a ready-made launcher to copy, so a fallback copy on failure would show in the
    // watched directory.
    QVERIFY(writeFile(install + QStringLiteral("/Varnel.desktop"), "ready-made"));
    QString desktop = user_->defaultDesktop();
    QString watched = desktop;  // the directory that must stay as it was
    LauncherWriter writer = writerFor(install);
    QByteArray native;  // a directory named in bytes that are not UTF-8, when made
    // The guard removes the non-UTF-8 directory when the test ends, even when a failed QVERIFY
    // returns early.
    const auto removeNative = qScopeGuard([&native] {
        if (!native.isEmpty()) ::rmdir(native.constData());
    });

    if (failure == u"desktop is file") {
        QVERIFY(writeFile(desktop, "not a directory"));
        // With a file where the desktop should be, the home is watched instead, where a new
        // desktop would appear.
        watched = user_->home();
    } else if (failure == u"desktop under file") {
        // The setting puts the desktop under a regular file, so making it must fail.
        QVERIFY(writeFile(user_->home() + QStringLiteral("/blocker"), "a file"));
        QVERIFY(writeFile(user_->configHome() + QStringLiteral("/user-dirs.dirs"),
                          "XDG_DESKTOP_DIR=\"$HOME/blocker/Desktop\"\n"));
        // The expected message names this path, not the default desktop.
        desktop = user_->home() + QStringLiteral("/blocker/Desktop");
        watched = user_->home();
    } else if (failure == u"launcher is directory") {
        // A directory at the launcher's path leaves the save nothing it can replace.
        QVERIFY(QDir().mkpath(desktop + QStringLiteral("/Varnel.desktop")));
    } else if (failure == u"read-only") {
        QVERIFY(QDir().mkpath(desktop));
        QVERIFY(QFile::setPermissions(desktop, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The probe shows whether directory permissions bind this user; if the write still works
        // the row cannot fail as meant.
        if (writeFile(desktop + QStringLiteral("/probe"), "x")) {
            QFile::remove(desktop + QStringLiteral("/probe"));
            QSKIP(
                "Running with rights that ignore directory permissions (root): ctest runs "
                "this test as an unprivileged user");
        }
    } else if (failure == u"no game") {
        QVERIFY(QDir().mkpath(desktop));
        // Without the game program the writer must refuse.
        QVERIFY(QFile::remove(install + QStringLiteral("/varnel")));
    } else if (failure == u"install not UTF-8") {
        // "café" in Latin-1: a name the file system takes but that is not UTF-8. It is
        // removed here, as the temporary directory's removal goes by names as text.
        native = QFile::encodeName(user_->root()) + "/caf\xe9";
        QVERIFY(QDir().mkpath(desktop));
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        // The writer is built from the raw bytes of the directory name.
        writer = LauncherWriter(native, [this](const QString& m) { messages_.append(m); });
        install = QString::fromUtf8(native);  // as the message shows it
    } else if (failure == u"setting not UTF-8") {
        QVERIFY(QDir().mkpath(desktop));
        // Latin-1 bytes for é make the setting not UTF-8.
        QVERIFY(writeFile(user_->configHome() + QStringLiteral("/user-dirs.dirs"),
                          "XDG_DESKTOP_DIR=\"$HOME/Bureau \xe9t\xe9\"\n"));
    } else if (failure == u"home not UTF-8") {
        QVERIFY(QDir().mkpath(desktop));
        // HOME gains a final byte 0xff, which the message shows as U+FFFD.
        qputenv("HOME", QFile::encodeName(user_->home()) + "/\xff");
        expectedMessage.replace(QStringLiteral("@HOME@"),
                                user_->home() + QStringLiteral("/") + QChar::ReplacementCharacter);
    } else if (failure == u"home unset" || failure == u"home empty") {
        // A desktop setting relative to $HOME that, read with HOME missing, names the default
        // desktop under the temporary root: a launcher there would show the home was taken as
        // "/" (and the test writes nothing into the real root).
        QVERIFY(QDir().mkpath(desktop));
        QVERIFY(writeFile(user_->configHome() + QStringLiteral("/user-dirs.dirs"),
                          "XDG_DESKTOP_DIR=\"$HOME" + QFile::encodeName(desktop) + "\"\n"));
        if (failure == u"home unset") {
            qunsetenv("HOME");
        } else {
            // An empty HOME must give the same message as an unset one.
            qputenv("HOME", QByteArray());
        }
    } else if (failure == u"control character") {
        QVERIFY(QDir().mkpath(desktop));
    } else if (failure == u"failed write") {
        QVERIFY(QDir().mkpath(desktop));
        // A save that fails with an error text, as a full disk would report.
        writer.setSaveFunction([](const QString&, const QByteArray&, QString& error) {
            error = QStringLiteral("No space left on device");
            return false;
        });
    }
    // Taken after setup: the watched listing and whatever file stands at the default desktop path.
    const QStringList before = entriesOf(watched);
    const QByteArray fileBefore = readAll(user_->defaultDesktop());

    QVERIFY(!writer.write());

    // Each failure gives exactly one message.
    QCOMPARE(messages_.size(), 1);
    // Replaced only now, as a row may have changed desktop or install.
    expectedMessage.replace(QStringLiteral("@DESKTOP@"), desktop)
        .replace(QStringLiteral("@INSTALL@"), install)
        .replace(QStringLiteral("@CONFIG@"), user_->configHome());
    // A prefix match lets the message go on past the expected text.
    QVERIFY2(messages_.front().startsWith(expectedMessage), qPrintable(messages_.front()));
    if (expectedMessage.endsWith(u' ')) {
        QVERIFY2(messages_.front().size() > expectedMessage.size(), "the reason is given");
    }
    // Nothing new in the watched directory, and the file at the desktop path unchanged.
    QCOMPARE(entriesOf(watched), before);
    QCOMPARE(readAll(user_->defaultDesktop()), fileBefore);
}

void LauncherTest::aLinkNamedLikeTheLauncherIsReplacedNotFollowed_data() {
    QTest::addColumn<QString>("target");  // where the link points, under the temporary root
    QTest::addColumn<bool>("targetIsFile");
    // A file, a dangling link and a directory: the target kinds the writer must not follow.
    QTest::newRow("a link to a file elsewhere") << "elsewhere/notes.txt" << true;
    QTest::newRow("a link to nothing") << "elsewhere/missing.desktop" << false;
    QTest::newRow("a link to a directory") << "elsewhere" << false;
}

// A "Varnel.desktop" on the desktop that is a symbolic link: the new launcher takes the link's
// place as a file of its own, and whatever the link pointed at stays exactly as it was.
void LauncherTest::aLinkNamedLikeTheLauncherIsReplacedNotFollowed() {
    QFETCH(QString, target);
    QFETCH(bool, targetIsFile);
    const QString install = user_->makeGameDirectory(QStringLiteral("install"));
    const QString desktop = user_->makeDirectory(QStringLiteral("home/Desktop"));
    const QString elsewhere = user_->makeDirectory(QStringLiteral("elsewhere"));
    const QString targetPath = user_->root() + u'/' + target;
    // Only the file row makes the target; the missing one stays absent and "elsewhere" is made
    // above.
    if (targetIsFile) QVERIFY(writeFile(targetPath, "precious"));
    const QString launcher = desktop + QStringLiteral("/Varnel.desktop");
    // A symbolic link named like the launcher, pointing at the target.
    QVERIFY(QFile::link(targetPath, launcher));
    const QStringList elsewhereBefore = entriesOf(elsewhere);

    QVERIFY(writerFor(install).write());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));

    const QFileInfo written(launcher);
    // The launcher is now a regular file in the link's place.
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QCOMPARE(QString::fromUtf8(readAll(launcher)), desklink::desktopEntryText(install));
    QCOMPARE(entriesOf(desktop), QStringList{QStringLiteral("Varnel.desktop")});
    // The link's directory is unchanged and, for the file row, so is the file's content.
    QCOMPARE(entriesOf(elsewhere), elsewhereBefore);
    if (targetIsFile) QCOMPARE(readAll(targetPath), QByteArray("precious"));
}

// A desktop setting that points at a directory not made yet: it is made, and the launcher
// goes there.
void LauncherTest::aDesktopThatDoesNotExistYetIsMade() {
    const QString install = user_->makeGameDirectory(QStringLiteral("install"));
    // A blank inside the quotes and a trailing comment, with neither "new" nor "Desk top" there
    // yet, so both levels must be made.
    QVERIFY(writeFile(user_->configHome() + QStringLiteral("/user-dirs.dirs"),
                      "XDG_DESKTOP_DIR=\"$HOME/new/Desk top\"  # not there yet\n"));
    QVERIFY(writerFor(install).write());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
    QCOMPARE(
        QString::fromUtf8(readAll(user_->home() + QStringLiteral("/new/Desk top/Varnel.desktop"))),
        desklink::desktopEntryText(install));
}

// No window is shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(LauncherTest)
#include "launcher_test.moc"
