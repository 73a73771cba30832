#include "form1.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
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

}  // namespace

Form1::Form1(LauncherWriter::MessageSink messageSink, QWidget* parent)
    : QWidget(parent),
      messageSink_(std::move(messageSink)),
      writer_(QDir::currentPath(), [this](const QString& message) { showFailure(message); }),
      label2_(new QLabel(QStringLiteral("Icon"), this)),
      image1_(new QLabel(this)),
      label1_(new QLabel(this)),
      command1_(new QPushButton(QStringLiteral("Desklink"), this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(px(4680), px(3195));
    // The layout was drawn for 8 point text; at the larger sizes desktops default to, the
    // explanation would not fit its box.
    QFont formFont = font();
    formFont.setPointSize(8);
    setFont(formFont);

    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(twipsRect(1680, 120, 1335, 255));
    label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont titleFont = label2_->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    label2_->setFont(titleFont);

    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(twipsRect(1800, 480, 1050, 825));
    image1_->setPixmap(iconPixmap(image1_->size(), devicePixelRatioF()));

    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twipsRect(360, 1440, 3975, 615));
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1_->setWordWrap(true);
    label1_->setText(
        QStringLiteral("Click on the Desklink Button and a Shortcut to the Varnel Game "
                       "\"%1\" file, will be created on the Desktop")
            .arg(QString::fromLatin1(kGameProgramName)));

    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(1680, 2280, 1215, 495));
    connect(command1_, &QPushButton::clicked, this, [this] { writer_.write(); });
}

void Form1::showFailure(const QString& message) {
    if (messageSink_) {
        messageSink_(message);
    } else {
        QMessageBox::warning(this, QStringLiteral("Desklink"), message);
    }
}

}  // namespace desklink
