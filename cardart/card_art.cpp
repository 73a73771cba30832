/*
 * Paints one of six card backs into a fresh image. drawBack checks the letter and size, scales the
 * painter from the fixed 146 x 200 layout to the size asked for, and draws the white rounded card
 * with its outline. It then clips to the rounded design panel and hands the painter to one design
 * function. Each design works in layout units inside kPanel and builds on the shared helpers for
 * pens, the inner frame, the diagonal lattice, the digits 3 and 7 and the letter W. drawBack saves
 * and restores the painter around the design, so a design may leave pen, brush and clip changed.
 */
#include "cardart/card_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstring>
#include <numbers>

namespace varnel {
namespace {

// Every design is laid out on a card of this size and scaled to the size asked for.
constexpr double kWidth = 146.0;
constexpr double kHeight = 200.0;
// The design panel inside the white border.
const QRectF kPanel(7.0, 7.0, kWidth - 14.0, kHeight - 14.0);

// Round caps and joins give the stroked digits, W's and bird wings rounded ends and corners
// instead of square ones.
QPen pen(const QColor& colour, double width) {
    QPen result(colour, width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

// A light line just inside the panel's edge, the frame most classic backs have.
void innerFrame(QPainter& painter, const QColor& colour) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colour, 1.2));
    // With the panel spanning 7 to 139 across, the 4.5 inset puts the frame from 11.5 to 134.5.
    painter.drawRoundedRect(kPanel.adjusted(4.5, 4.5, -4.5, -4.5), 2.5, 2.5);
}

// Two families of diagonal lines over the panel, crossing into diamonds.
void diagonalLattice(QPainter& painter, double spacing, const QPen& linePen) {
    painter.setPen(linePen);
    // Each line moves `reach` across while it drops the panel's full height, so every line runs at
    // 45 degrees. Starting one reach left of the panel lets the first lines still enter it at the
    // bottom left. Running one reach past the right edge covers the top right in the same way.
    const double reach = kPanel.height();
    for (double x = kPanel.left() - reach; x <= kPanel.right() + reach; x += spacing) {
        painter.drawLine(QPointF(x, kPanel.top()), QPointF(x + reach, kPanel.bottom()));
        painter.drawLine(QPointF(x, kPanel.bottom()), QPointF(x + reach, kPanel.top()));
    }
}

// A stroked digit 3 or 7 inside `box`, for the number of the car back.
QPainterPath digit(char which, const QRectF& box) {
    QPainterPath path;
    const double l = box.left();
    const double t = box.top();
    const double w = box.width();
    const double h = box.height();
    // A 7 is a top bar, then a stroke down to 30% of the width along the bottom.
    if (which == '7') {
        path.moveTo(l, t);
        path.lineTo(l + w, t);
        path.lineTo(l + 0.3 * w, t + h);
    } else {
        // A 3 is two stacked half-height ellipses. The upper arc starts at 160 degrees and sweeps
        // 250 degrees clockwise, ending at its bottom point, -90 degrees. That point is the top of
        // the lower ellipse, where the second arc starts at 90 degrees, so arcTo adds no joining
        // line. The lower arc ends at 200 degrees, its lower left.
        const QRectF upper(l, t, w, 0.5 * h);
        const QRectF lower(l, t + 0.5 * h, w, 0.5 * h);
        path.arcMoveTo(upper, 160.0);
        path.arcTo(upper, 160.0, -250.0);
        path.arcTo(lower, 90.0, -250.0);
    }
    return path;
}

void drawNumber37(QPainter& painter, const QPointF& centre, double digitHeight,
                  const QColor& colour, double strokeWidth) {
    // The pair is 2w + gap = 1.54 times the height wide and centred on `centre`. With height 46
    // and centre x 73: w is 28.52 and gap is 13.8. The 3 spans 37.58 to 66.1 and the 7 spans 79.9
    // to 108.42, 6.9 either side of 73.
    const double w = 0.62 * digitHeight;
    const double gap = 0.3 * digitHeight;
    const double left = centre.x() - w - gap / 2.0;
    const double top = centre.y() - digitHeight / 2.0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colour, strokeWidth));
    painter.drawPath(digit('3', QRectF(left, top, w, digitHeight)));
    painter.drawPath(digit('7', QRectF(left + w + gap, top, w, digitHeight)));
}

// A "W" as one stroked line inside `box`.
QPainterPath letterW(const QRectF& box) {
    QPainterPath path;
    path.moveTo(box.left(), box.top());
    path.lineTo(box.left() + 0.25 * box.width(), box.bottom());
    // The middle peak reaches only 35% of the way down, so the W's centre stroke is shorter than
    // its outer ones.
    path.lineTo(box.center().x(), box.top() + 0.35 * box.height());
    path.lineTo(box.left() + 0.75 * box.width(), box.bottom());
    path.lineTo(box.right(), box.top());
    return path;
}

// The field inside the plain band of the brown and red backs.
const QRectF kField = kPanel.adjusted(7.0, 7.0, -7.0, -7.0);

// Brown: a basket weave of light strips on dark brown inside a plain brown band.
void drawBrown(QPainter& painter) {
    const QColor brown(92, 52, 24);
    painter.fillRect(kPanel, brown);
    painter.save();
    // The field clip intersects the panel clip set by drawBack, and restore() later drops only the
    // field clip.
    painter.setClipRect(kField, Qt::IntersectClip);
    const double cell = 12.0;
    const QColor strip(176, 118, 66);
    const QColor shade(140, 88, 44);
    painter.setPen(Qt::NoPen);
    int row = 0;
    // Starting 2 units before the field shifts the weave so cells are cut at the field's edge.
    for (double y = kField.top() - 2.0; y < kField.bottom(); y += cell, ++row) {
        int column = 0;
        for (double x = kField.left() - 2.0; x < kField.right(); x += cell, ++column) {
            // Cells alternate like a chessboard between horizontal and vertical strips, which
            // makes the basket look.
            const bool across = (row + column) % 2 == 0;
            for (int k = 0; k < 3; ++k) {
                // Offsets are 0.6, 4.4 and 8.2, so the last 3-wide strip ends at 11.2, inside the
                // 12-unit cell. The middle strip takes the light colour.
                const double offset = 0.6 + 3.8 * k;
                const QRectF band = across ? QRectF(x + 0.6, y + offset, cell - 1.2, 3.0)
                                           : QRectF(x + offset, y + 0.6, 3.0, cell - 1.2);
                painter.setBrush(k == 1 ? strip : shade);
                painter.drawRoundedRect(band, 1.2, 1.2);
            }
        }
    }
    // The frame and the field outline are drawn after the restore, on the plain band outside the
    // field.
    painter.restore();
    const QColor cream(232, 200, 150);
    innerFrame(painter, cream);
    painter.setPen(pen(cream, 0.8));
    // innerFrame left the brush at NoBrush, so this only strokes the field's edge.
    painter.drawRect(kField);
}

// Car 37: a red car on a road under a blue sky, the number 37 large above it and on its door.
void drawCar(QPainter& painter) {
    // The sky runs down to y 140, where the road begins. A 3-unit grass strip lies at the top of
    // the road, and lane dashes sit at y 170.
    QLinearGradient sky(kPanel.topLeft(), QPointF(kPanel.left(), 140.0));
    sky.setColorAt(0.0, QColor(36, 84, 160));
    sky.setColorAt(1.0, QColor(150, 196, 236));
    painter.fillRect(QRectF(kPanel.left(), kPanel.top(), kPanel.width(), 140.0 - kPanel.top()),
                     sky);
    painter.fillRect(QRectF(kPanel.left(), 140.0, kPanel.width(), kPanel.bottom() - 140.0),
                     QColor(88, 92, 98));
    painter.fillRect(QRectF(kPanel.left(), 140.0, kPanel.width(), 3.0), QColor(120, 170, 80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 240, 232));
    for (double x = kPanel.left() + 4.0; x < kPanel.right(); x += 22.0)
        painter.drawRect(QRectF(x, 170.0, 12.0, 3.0));

    drawNumber37(painter, QPointF(73.0, 56.0), 46.0, QColor(20, 40, 90), 11.0);
    // The white digits are drawn over wider dark ones. This leaves a 2-unit dark outline on each
    // side: (11 - 7) / 2.
    drawNumber37(painter, QPointF(73.0, 56.0), 46.0, QColor(255, 255, 255), 7.0);

    // The car, facing right, its wheels on the road.
    const double x0 = 18.0;
    // The car's box spans x 18 to 128 and y 104 to 148. The wheel centres, at 0.82h (about 140),
    // sit on the road's top edge, so the wheels stand on the road.
    const double y0 = 104.0;
    const double w = 110.0;
    const double h = 44.0;
    const QColor red(206, 32, 38);
    QPainterPath cabin;
    cabin.moveTo(x0 + 0.22 * w, y0 + 0.42 * h);
    cabin.lineTo(x0 + 0.34 * w, y0 + 0.06 * h);
    cabin.lineTo(x0 + 0.66 * w, y0 + 0.06 * h);
    cabin.lineTo(x0 + 0.82 * w, y0 + 0.42 * h);
    cabin.closeSubpath();
    painter.setPen(pen(QColor(110, 14, 18), 1.0));
    painter.setBrush(red);
    painter.drawPath(cabin);
    // The body overlaps the cabin's base, from 0.38h against 0.42h, and is drawn after it, so the
    // cabin's lower outline is hidden.
    painter.drawRoundedRect(QRectF(x0, y0 + 0.38 * h, w, 0.42 * h), 7.0, 7.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 226, 246));
    QPainterPath back;
    back.moveTo(x0 + 0.28 * w, y0 + 0.4 * h);
    back.lineTo(x0 + 0.37 * w, y0 + 0.13 * h);
    back.lineTo(x0 + 0.49 * w, y0 + 0.13 * h);
    back.lineTo(x0 + 0.49 * w, y0 + 0.4 * h);
    back.closeSubpath();
    QPainterPath front;
    front.moveTo(x0 + 0.53 * w, y0 + 0.4 * h);
    front.lineTo(x0 + 0.53 * w, y0 + 0.13 * h);
    front.lineTo(x0 + 0.64 * w, y0 + 0.13 * h);
    front.lineTo(x0 + 0.75 * w, y0 + 0.4 * h);
    front.closeSubpath();
    painter.drawPath(back);
    painter.drawPath(front);

    painter.setBrush(QColor(255, 214, 64));
    // The headlight sits 3.5 units in from the car's right end, its front.
    painter.drawEllipse(QPointF(x0 + w - 3.5, y0 + 0.52 * h), 2.6, 2.2);

    // The door roundel with the number.
    const QPointF roundel(x0 + 0.5 * w, y0 + 0.6 * h);
    painter.setBrush(Qt::white);
    painter.setPen(pen(QColor(30, 30, 30), 1.0));
    painter.drawEllipse(roundel, 9.0, 9.0);
    // Digits 9 units high are 1.54 x 9 = 13.86 wide, which fits the roundel's 18-unit diameter.
    drawNumber37(painter, roundel, 9.0, QColor(20, 20, 20), 1.8);

    for (const double cx : {x0 + 0.2 * w, x0 + 0.8 * w}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(28, 28, 30));
        painter.drawEllipse(QPointF(cx, y0 + 0.82 * h), 11.0, 11.0);
        painter.setBrush(QColor(196, 198, 204));
        painter.drawEllipse(QPointF(cx, y0 + 0.82 * h), 4.5, 4.5);
    }
    innerFrame(painter, QColor(255, 255, 255, 200));
}

// Green: rings in a staggered grid on dark green.
void drawGreen(QPainter& painter) {
    painter.fillRect(kPanel, QColor(24, 98, 52));
    const double step = 12.0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(QColor(132, 200, 146), 0.9));
    int row = 0;
    // Rows are 6 apart and every other row is shifted half a step, so the rings of radius 6
    // overlap into a net. Both loops go one step past the panel so rings cut by its edge still
    // show.
    for (double y = kPanel.top(); y <= kPanel.bottom() + step; y += step / 2.0, ++row) {
        const double shift = row % 2 == 0 ? 0.0 : step / 2.0;
        for (double x = kPanel.left() + shift; x <= kPanel.right() + step; x += step)
            painter.drawEllipse(QPointF(x, y), step / 2.0, step / 2.0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 236, 206));
    // The dots fall on the centres of the rings in the shifted rows. For example, row 1 has its
    // rings at (left + 6, top + 6), just where the first dot goes.
    for (double y = kPanel.top() + step / 2.0; y <= kPanel.bottom(); y += step)
        for (double x = kPanel.left() + step / 2.0; x <= kPanel.right(); x += step)
            painter.drawEllipse(QPointF(x, y), 1.1, 1.1);
    innerFrame(painter, QColor(226, 244, 228));
}

// Morning: the sun rising over green hills, its rays in a dawn sky.
void drawMorning(QPainter& painter) {
    const double horizon = 130.0;
    QLinearGradient sky(kPanel.topLeft(), QPointF(kPanel.left(), horizon));
    sky.setColorAt(0.0, QColor(30, 50, 112));
    sky.setColorAt(0.45, QColor(118, 84, 150));
    sky.setColorAt(0.75, QColor(240, 130, 84));
    sky.setColorAt(1.0, QColor(255, 214, 128));
    painter.fillRect(kPanel, sky);

    // The sun sits on the horizon, so the hills drawn after it hide its lower half.
    const QPointF sun(73.0, horizon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 180, 70));
    // The nine rays point at 10, 30, …, 170 degrees, each 8 degrees wide and 200 units long. The y
    // term is subtracted because screen y grows downward. They are drawn first so the sun covers
    // their base.
    for (int ray = 0; ray < 9; ++ray) {
        const double angle = (10.0 + 20.0 * ray) * std::numbers::pi / 180.0;
        const double spread = 4.0 * std::numbers::pi / 180.0;
        QPainterPath wedge;
        wedge.moveTo(sun);
        wedge.lineTo(sun.x() + 200.0 * std::cos(angle - spread),
                     sun.y() - 200.0 * std::sin(angle - spread));
        wedge.lineTo(sun.x() + 200.0 * std::cos(angle + spread),
                     sun.y() - 200.0 * std::sin(angle + spread));
        wedge.closeSubpath();
        painter.drawPath(wedge);
    }
    // The gradient's radius of 26 exceeds the disc's 24, so the rim shows a colour between the 0.7
    // and 1.0 stops rather than the last stop.
    QRadialGradient glow(sun, 26.0);
    glow.setColorAt(0.0, QColor(255, 250, 220));
    glow.setColorAt(0.7, QColor(255, 208, 80));
    glow.setColorAt(1.0, QColor(255, 160, 40));
    painter.setBrush(glow);
    painter.drawEllipse(sun, 24.0, 24.0);

    QPainterPath far;
    far.moveTo(kPanel.left(), horizon + 2.0);
    far.cubicTo(40.0, horizon - 14.0, 70.0, horizon - 2.0, 100.0, horizon + 4.0);
    far.cubicTo(115.0, horizon - 8.0, 130.0, horizon - 10.0, kPanel.right(), horizon - 4.0);
    far.lineTo(kPanel.bottomRight());
    far.lineTo(kPanel.bottomLeft());
    far.closeSubpath();
    painter.setBrush(QColor(62, 112, 70));
    painter.drawPath(far);
    // The nearer, darker hills are drawn after the far ones and start lower, at horizon + 26 on
    // the left.
    QPainterPath near;
    near.moveTo(kPanel.left(), horizon + 26.0);
    near.cubicTo(50.0, horizon + 4.0, 90.0, horizon + 10.0, kPanel.right(), horizon + 22.0);
    near.lineTo(kPanel.bottomRight());
    near.lineTo(kPanel.bottomLeft());
    near.closeSubpath();
    painter.setBrush(QColor(36, 78, 48));
    painter.drawPath(near);

    // Three birds in the morning sky.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(QColor(40, 30, 60), 1.2));
    // Each bird is two quadratic wings meeting at the given point, their tips 5 units out and 2
    // units up.
    for (const QPointF& bird : {QPointF(40.0, 60.0), QPointF(52.0, 52.0), QPointF(100.0, 70.0)}) {
        QPainterPath wings;
        wings.moveTo(bird.x() - 5.0, bird.y() - 2.0);
        wings.quadTo(bird.x() - 2.0, bird.y() - 3.0, bird.x(), bird.y());
        wings.quadTo(bird.x() + 2.0, bird.y() - 3.0, bird.x() + 5.0, bird.y() - 2.0);
        painter.drawPath(wings);
    }
    innerFrame(painter, QColor(255, 244, 220, 220));
}

// W-Blue: small light W's on blue, a large W in a white oval in the middle.
void drawWBlue(QPainter& painter) {
    painter.fillRect(kPanel, QColor(26, 74, 156));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(QColor(96, 140, 214), 1.1));
    int row = 0;
    for (double y = kPanel.top() + 3.0; y < kPanel.bottom(); y += 12.0, ++row) {
        // Odd rows shift by 8, half the 16-unit column step, so the W's are staggered.
        const double shift = row % 2 == 0 ? 0.0 : 8.0;
        for (double x = kPanel.left() + 1.0 + shift; x < kPanel.right(); x += 16.0)
            painter.drawPath(letterW(QRectF(x, y, 9.0, 6.0)));
    }
    const QPointF centre = kPanel.center();
    // The oval's outline and the big W use the background blue. The inner ring at 36 x 26 leaves a
    // 4-unit white band inside the 40 x 30 oval.
    painter.setPen(pen(QColor(26, 74, 156), 2.0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 40.0, 30.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(QColor(26, 74, 156), 1.0));
    painter.drawEllipse(centre, 36.0, 26.0);
    painter.setPen(pen(QColor(26, 74, 156), 6.0));
    painter.drawPath(letterW(QRectF(centre.x() - 24.0, centre.y() - 13.0, 48.0, 26.0)));
    innerFrame(painter, QColor(220, 232, 255));
}

// Red: a fine light diamond lattice on red inside a plain red band.
void drawRed(QPainter& painter) {
    painter.fillRect(kPanel, QColor(178, 22, 32));
    painter.save();
    painter.setClipRect(kField, Qt::IntersectClip);
    diagonalLattice(painter, 7.0, pen(QColor(255, 214, 214), 0.8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 236));
    // The dots are laid over the whole panel, but the field clip still in force limits them to the
    // field.
    for (double y = kPanel.top(); y <= kPanel.bottom(); y += 7.0)
        for (double x = kPanel.left() + 3.5; x <= kPanel.right(); x += 7.0)
            painter.drawEllipse(QPointF(x, y + 3.5), 0.9, 0.9);
    painter.restore();
    const QColor pale(255, 236, 236);
    innerFrame(painter, pale);
    painter.setPen(pen(pale, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(kField);
}

}  // namespace

QImage drawBack(char letter, QSize size) {
    // The explicit '\0' test is needed because strchr finds the string's terminating NUL and would
    // accept '\0'.
    if (size.isEmpty() || letter == '\0' || std::strchr(kCardBackLetters, letter) == nullptr)
        return {};
    // Filling with transparent leaves the pixels outside the card's rounded corners empty.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale can differ on the two axes. At 54 x 75 it is about 0.370 across and 0.375 down.
    painter.scale(size.width() / kWidth, size.height() / kHeight);

    // The white card with rounded corners; its outline is one device pixel at every size.
    const QRectF card(0.5 * kWidth / size.width(), 0.5 * kHeight / size.height(),
                      kWidth - kWidth / size.width(), kHeight - kHeight / size.height());
    QPen outline(QColor(64, 64, 64));
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 7.0, 7.0);

    painter.save();
    QPainterPath panel;
    panel.addRoundedRect(kPanel, 4.0, 4.0);
    // Clipping to the rounded panel keeps any design from painting over the white border.
    painter.setClipPath(panel);
    switch (letter) {
        case 'b': drawBrown(painter); break;
        case 'c': drawCar(painter); break;
        case 'g': drawGreen(painter); break;
        case 'm': drawMorning(painter); break;
        case 'w': drawWBlue(painter); break;
        // The letter has already been checked, so only 'r' reaches the default.
        default: drawRed(painter); break;
    }
    painter.restore();
    return image;
}

}  // namespace varnel
