#include "desklink_window.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "launcher.h"
#include "test_home.h"

// The real window on the offscreen platform: a press of its button puts the launcher for
// the directory that was current when the window opened on the desktop.
class DesklinkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void pressingDesklinkPutsLauncherForStartDirectory();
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

QTEST_MAIN(DesklinkWindowTest)
#include "desklink_window_test.moc"
