#include "installer/desklink_window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "installer/launcher.h"
#include "tests/installer/test_home.h"

// The real window on the offscreen platform: a press of its button puts the launcher for
// the directory that was current when the window opened on the desktop.
class DesklinkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void pressingDesklinkPutsLauncherForStartDirectory();
    void startedInADirectoryNotNamedInUtf8();
};

void DesklinkWindowTest::pressingDesklinkPutsLauncherForStartDirectory() {
    TestHome user;
    QVERIFY(user.isValid());
    const QString install = user.makeGameDirectory(QStringLiteral("Varnel Game"));
    const QString elsewhere = user.makeDirectory(QStringLiteral("elsewhere"));
    const QString startDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(install));

    QStringList messages;
    desklink::DesklinkWindow window(
        [&messages](const QString& message) { messages.append(message); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Only the directory current when the window opened counts.
    QVERIFY(QDir::setCurrent(elsewhere));

    auto* button = window.findChild<QPushButton*>(QStringLiteral("desklinkButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Desklink"));
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    QCOMPARE(QString::fromUtf8(readAll(user.defaultDesktop() + QStringLiteral("/Varnel.desktop"))),
             desklink::desktopEntryText(install));

    // The explanation must show whole in its box with the fonts at hand.
    auto* explanation = window.findChild<QLabel*>(QStringLiteral("explanation"));
    QVERIFY(explanation);
    QVERIFY(explanation->heightForWidth(explanation->width()) <= explanation->height());

    // DESKLINK_SCREENSHOT names a PNG file to keep a picture of the window for a look.
    const QString screenshot = qEnvironmentVariable("DESKLINK_SCREENSHOT");
    if (!screenshot.isEmpty()) QVERIFY(window.grab().save(screenshot));

    QVERIFY(QDir::setCurrent(startDirectory));
}

// Started in a directory whose name is not valid UTF-8: the press says so and puts no launcher
// on the desktop, rather than one naming a path with its letters replaced.
void DesklinkWindowTest::startedInADirectoryNotNamedInUtf8() {
    TestHome user;
    QVERIFY(user.isValid());
    const QByteArray native = QFile::encodeName(user.root()) + "/Kartenspiel \xdc";  // Latin-1
    QCOMPARE(::mkdir(native.constData(), 0700), 0);
    const QString startDirectory = QDir::currentPath();
    QCOMPARE(::chdir(native.constData()), 0);
    const auto back = qScopeGuard([&] {
        QDir::setCurrent(startDirectory);
        ::rmdir(native.constData());
    });

    QStringList messages;
    desklink::DesklinkWindow window(
        [&messages](const QString& message) { messages.append(message); });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("desklinkButton")),
                      Qt::LeftButton);

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(QStringLiteral("is not valid UTF-8")),
             qPrintable(messages.front()));
    QVERIFY(messages.front().contains(QString::fromUtf8(native)));
    QVERIFY(!QFileInfo::exists(user.defaultDesktop() + QStringLiteral("/Varnel.desktop")));
}

QTEST_MAIN(DesklinkWindowTest)
#include "desklink_window_test.moc"
