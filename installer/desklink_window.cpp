#include "installer/desklink_window.h"

#include <unistd.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <climits>
#include <utility>

namespace desklink {

namespace {

// Positions and sizes are kept in twips, as the layout was drawn; 15 twips make a pixel at
// 96 dots per inch.
constexpr int px(int twips) { return twips / 15; }

QRect twipsRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

// The game's icon drawn at size (device-independent pixels), sharp on high-density screens.
QPixmap iconPixmap(QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/varnel.svg"));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// The directory of this program's file, in the system's own bytes (which
// QCoreApplication::applicationDirPath() would turn into text even where they are not valid
// UTF-8). The kernel names the file with every symbolic link resolved, so a command on the
// PATH that links to Desklink leads to the directory Desklink is installed in, beside the
// game, whatever the working directory.
QByteArray programDirectory() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) {
        return QFile::encodeName(QCoreApplication::applicationDirPath());
    }
    const QByteArray file(path, length);
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0) return QFile::encodeName(QCoreApplication::applicationDirPath());
    return slash == 0 ? QByteArray("/") : file.left(slash);
}

}  // namespace

DesklinkWindow::DesklinkWindow(LauncherWriter::MessageSink messageSink, QWidget* parent)
    : QWidget(parent),
      messageSink_(std::move(messageSink)),
      writer_(programDirectory(), [this](const QString& message) { showFailure(message); }),
      iconCaption_(new QLabel(QStringLiteral("Icon"), this)),
      icon_(new QLabel(this)),
      explanation_(new QLabel(this)),
      desklinkButton_(new QPushButton(QStringLiteral("Desklink"), this)),
      result_(new QLabel(this)) {
    setObjectName(QStringLiteral("desklinkWindow"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(px(4680), px(3195));
    // The layout was drawn for 8 point text; at the larger sizes desktops default to, the
    // explanation would not fit its box.
    QFont formFont = font();
    formFont.setPointSize(8);
    setFont(formFont);

    iconCaption_->setObjectName(QStringLiteral("iconCaption"));
    iconCaption_->setGeometry(twipsRect(1680, 120, 1335, 255));
    iconCaption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont titleFont = iconCaption_->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    iconCaption_->setFont(titleFont);

    icon_->setObjectName(QStringLiteral("icon"));
    icon_->setGeometry(twipsRect(1800, 480, 1050, 825));
    icon_->setPixmap(iconPixmap(icon_->size(), devicePixelRatioF()));
    icon_->setAccessibleName(QStringLiteral("Varnel game icon"));

    explanation_->setObjectName(QStringLiteral("explanation"));
    explanation_->setGeometry(twipsRect(360, 1440, 3975, 615));
    explanation_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    explanation_->setWordWrap(true);
    explanation_->setText(
        QStringLiteral("Click on the Desklink Button and a Shortcut to the Varnel Game "
                       "\"%1\" file, will be created on the Desktop")
            .arg(QString::fromLatin1(kGameProgramName)));

    desklinkButton_->setObjectName(QStringLiteral("desklinkButton"));
    desklinkButton_->setGeometry(twipsRect(1680, 2280, 1215, 495));
    connect(desklinkButton_, &QPushButton::clicked, this, &DesklinkWindow::writeLauncher);

    result_->setObjectName(QStringLiteral("result"));
    result_->setGeometry(twipsRect(120, 2835, 4440, 255));
    result_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    result_->hide();
}

// Each press writes the launcher anew; the line below the button says when it is there, and
// a screen reader reads it out.
void DesklinkWindow::writeLauncher() {
    result_->hide();
    if (!writer_.write()) return;
    result_->setText(QString::fromLatin1(kLauncherCreated));
    result_->show();
    QAccessibleEvent said(result_, QAccessible::Alert);
    QAccessible::updateAccessibility(&said);
}

void DesklinkWindow::showFailure(const QString& message) {
    if (messageSink_) {
        messageSink_(message);
    } else {
        QMessageBox::warning(this, QStringLiteral("Desklink"), message);
    }
}

}  // namespace desklink
