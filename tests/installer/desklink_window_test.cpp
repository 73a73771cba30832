#include "installer/desklink_window.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <filesystem>
#include <string>
#include <system_error>

#include "installer/launcher.h"
#include "tests/installer/test_home.h"

namespace fs = std::filesystem;

namespace {

// A path in the system's own bytes, which need not be valid UTF-8.
fs::path nativePath(const QByteArray& bytes) { return fs::path(bytes.toStdString()); }

}  // namespace

// The real window: how it shows on the offscreen platform, and, started as a program of its
// own (DESKLINK_PRESS_PROGRAM, the window with its button pressed once) from a directory other
// than its own, which game the launcher names.
class DesklinkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsItsButtonAndTheWholeExplanation();
    void takesTheGameBesideItsProgramWhereverStarted_data();
    void takesTheGameBesideItsProgramWhereverStarted();
};

void DesklinkWindowTest::showsItsButtonAndTheWholeExplanation() {
    desklink::DesklinkWindow window([](const QString&) {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* button = window.findChild<QPushButton*>(QStringLiteral("desklinkButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Desklink"));

    // A screen reader finds a name for everything on show, the icon too.
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("result"))->isHidden());  // nothing to say
    for (QWidget* part : window.findChildren<QWidget*>()) {
        if (part->isHidden()) continue;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(part);
        QVERIFY2(read && !read->text(QAccessible::Name).isEmpty(), qPrintable(part->objectName()));
    }

    // The explanation must show whole in its box with the fonts at hand.
    auto* explanation = window.findChild<QLabel*>(QStringLiteral("explanation"));
    QVERIFY(explanation);
    QVERIFY(explanation->heightForWidth(explanation->width()) <= explanation->height());

    // DESKLINK_SCREENSHOT names a PNG file to keep a picture of the window for a look.
    const QString screenshot = qEnvironmentVariable("DESKLINK_SCREENSHOT");
    if (!screenshot.isEmpty()) QVERIFY(window.grab().save(screenshot));
}

void DesklinkWindowTest::takesTheGameBesideItsProgramWhereverStarted_data() {
    QTest::addColumn<QByteArray>("programDirectory");  // under the temporary root, as bytes
    QTest::addColumn<bool>("gameBeside");              // a game program "varnel" in it
    QTest::addColumn<bool>("throughLink");  // started by a symbolic link in another directory
    // "" for a launcher (the window then says it was created); @DIR@: the directory.
    QTest::addColumn<QString>("expectedMessage");

    QTest::newRow("started by its path") << QByteArray("Varnel Game") << true << false << "";
    QTest::newRow("started through a link, as a command on the PATH")
        << QByteArray("lib/varnel") << true << true << "";
    QTest::newRow("no game beside the program")
        << QByteArray("lonely") << false << false
        << "The game program \"@DIR@/varnel\" was not found, so no launcher was put on the "
           "desktop. Desklink must be installed beside the game.";
    // "Kartenspiel Ü" in Latin-1, started through a link as a process cannot be named by it.
    QTest::newRow("a directory not named in UTF-8")
        << QByteArray("Kartenspiel \xdc") << true << true
        << "The install directory \"@DIR@\" is not valid UTF-8, so a launcher cannot name it and "
           "none was put on the desktop. Move the game to a directory whose name is valid UTF-8.";
}

// Started with another working directory, which holds a game of its own: the launcher names
// the game in the directory of Desklink's program file (a link followed to the file itself),
// and refusals name that directory.
void DesklinkWindowTest::takesTheGameBesideItsProgramWhereverStarted() {
    QFETCH(QByteArray, programDirectory);
    QFETCH(bool, gameBeside);
    QFETCH(bool, throughLink);
    QFETCH(QString, expectedMessage);

    TestHome user;
    QVERIFY(user.isValid());
    const QString elsewhere = user.makeGameDirectory(QStringLiteral("elsewhere"));
    QVERIFY(!elsewhere.isEmpty());

    // The program's directory is named as the system resolves it, links in the root included.
    const QByteArray directory =
        QFile::encodeName(QFileInfo(user.root()).canonicalFilePath()) + '/' + programDirectory;
    // Removed here: the temporary directory's removal goes by names as text.
    const auto removeDirectory = qScopeGuard([&directory] {
        std::error_code ignored;
        fs::remove_all(nativePath(directory), ignored);
    });
    QVERIFY(fs::create_directories(nativePath(directory)));
    const QByteArray program = directory + "/desklink";
    QVERIFY(fs::copy_file(fs::path(DESKLINK_PRESS_PROGRAM), nativePath(program)));
    if (gameBeside) {
        const fs::path game = nativePath(directory + "/varnel");
        QVERIFY(fs::copy_file(fs::path("/bin/true"), game));
        fs::permissions(game,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    QString started = QFile::decodeName(program);
    if (throughLink) {
        const QString bin = user.makeDirectory(QStringLiteral("bin"));
        started = bin + QStringLiteral("/varnel-desklink");
        fs::create_symlink(nativePath(program), nativePath(QFile::encodeName(started)));
    }

    QProcess desklink;
    desklink.setProgram(started);
    desklink.setWorkingDirectory(elsewhere);
    desklink.start();
    QVERIFY(desklink.waitForFinished(60000));
    QVERIFY2(desklink.exitStatus() == QProcess::NormalExit && desklink.exitCode() == 0,
             desklink.readAllStandardError().constData());

    const QString messages = QString::fromUtf8(desklink.readAllStandardOutput());
    const QString launcher = user.defaultDesktop() + QStringLiteral("/Varnel.desktop");
    if (expectedMessage.isEmpty()) {
        QCOMPARE(messages, QString::fromLatin1(desklink::kLauncherCreated) + u'\n');
        QCOMPARE(QString::fromUtf8(readAll(launcher)),
                 desklink::desktopEntryText(QString::fromUtf8(directory)));
    } else {
        QCOMPARE(
            messages,
            expectedMessage.replace(QStringLiteral("@DIR@"), QString::fromUtf8(directory)) + u'\n');
        QVERIFY(!QFileInfo::exists(launcher));
    }
}

QTEST_MAIN(DesklinkWindowTest)
#include "desklink_window_test.moc"
