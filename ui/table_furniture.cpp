#include "ui/table_furniture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/base/cards.h"
#include "game/base/table_state.h"
#include "ui/announcement_strip.h"
#include "ui/card_directory.h"
#include "ui/card_slot.h"
#include "ui/fitted_text.h"
#include "ui/placements.h"
#include "ui/rules_text.h"
#include "ui/spoken.h"
#include "ui/table_places.h"

namespace varnel {

void paint(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    // A disabled control looks it: its text greyed halfway into the background.
    const QColor greyed((text.red() + background.red()) / 2,
                        (text.green() + background.green()) / 2,
                        (text.blue() + background.blue()) / 2);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, greyed);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

namespace {

using layout::Twips;

QLabel* label(Placements& layout, QWidget* parent, const Twips& at, const QString& text,
              double points, bool bold = false, Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    l->setWordWrap(true);
    layout.place(l, at, {points, bold});
    return l;
}

// A push button or option placed at its spot, in the table's type. Tab reaches it (in the
// order built) but a click leaves the focus where it was: the table's keys work wherever the
// focus is, and a clicked control keeps no focus frame.
template <class Widget>
Widget* placed(Placements& layout, QWidget* parent, const Twips& at, const QString& text,
               double points, bool bold = false) {
    auto* w = new Widget(text, parent);
    w->setFocusPolicy(Qt::TabFocus);
    layout.place(w, at, {points, bold});
    return w;
}

QPushButton* button(Placements& layout, QWidget* parent, const Twips& at, const QString& text,
                    double points, bool bold = false) {
    return placed<QPushButton>(layout, parent, at, text, points, bold);
}

QRadioButton* option(Placements& layout, QWidget* parent, const Twips& at, const QString& text,
                     double points, bool bold = false) {
    return placed<QRadioButton>(layout, parent, at, text, points, bold);
}

QListWidget* list(Placements& layout, QWidget* parent, const Twips& at) {
    auto* l = new QListWidget(parent);
    layout.place(l, at, {layout::kSmall, true});
    l->setFocusPolicy(Qt::NoFocus);
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setFrameShape(QFrame::Box);
    // Every number a score list can hold shows whole: no scroll bar takes the narrow box's
    // width (the newest lines are kept in view), and an entry too wide for the type is
    // drawn smaller instead of cut.
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setTextElideMode(Qt::ElideNone);
    l->setItemDelegate(new fitted::WholeEntryDelegate(l));
    return l;
}

QFrame* panel(Placements& layout, QWidget* parent, const Twips& at, bool border) {
    auto* f = new QFrame(parent);
    layout.place(f, at);
    f->setFrameShape(border ? QFrame::Panel : QFrame::NoFrame);
    f->setFrameShadow(QFrame::Raised);
    paint(f, layout::kOlive);
    f->hide();
    return f;
}

// The table area: the team labels, the bids, the 28 card slots, the person's prompt, the bid
// dialog and the prompt for the card pictures' location.
void furnishTableArea(TableFurniture& f, Placements& layout, QWidget* client) {
    f.tableArea = new QFrame(client);
    layout.place(f.tableArea, layout::kTableArea);
    paint(f.tableArea, layout::kOlive);
    f.tableArea->setAccessibleName(QStringLiteral("Table"));

    std::array<QLabel*, 4>& teamLabels = f.teamLabels;
    static const char* kTeamNames[4] = {"Team 1", "Team 2", "Team 1", "Team 2"};
    for (int i = 0; i < 4; ++i) {
        auto* team = teamLabels[static_cast<std::size_t>(i)] =
            label(layout, f.tableArea, layout::kTeamLabel[i], QString::fromLatin1(kTeamNames[i]),
                  layout::kSmall, true);
        team->setFrameShape(QFrame::Box);
        paint(team, i % 2 == 0 ? layout::kTeam1 : layout::kTeam2);
        f.bids[static_cast<std::size_t>(i)] =
            label(layout, f.tableArea, layout::kBids[i], QString(), layout::kMessage);
    }
    for (int p = 1; p <= 4; ++p) {
        for (int k = 1; k <= 6; ++k) {
            auto* s = new CardSlot(6 * (p - 1) + k, f.tableArea);
            layout.place(s, layout::handSlot(p, k));
            f.cardSlots[static_cast<std::size_t>(s->slot() - 1)] = s;
        }
    }
    for (int p = 1; p <= 4; ++p) {
        auto* s = new CardSlot(24 + p, f.tableArea);
        layout.place(s, layout::kTrickSlot[p - 1]);
        s->hide();
        f.cardSlots[static_cast<std::size_t>(s->slot() - 1)] = s;
    }
    // The team labels and the bids stay above the cards, also above a raised card.
    for (QLabel* team : teamLabels) team->raise();
    for (QLabel* bid : f.bids) bid->raise();

    f.prompt =
        label(layout, f.tableArea, layout::kPlayerFourDisplay, QString(), layout::kMessage, true);
    paint(f.prompt, layout::kOlive);
    f.prompt->hide();

    f.bidPanel = panel(layout, f.tableArea, layout::kBidDialog, true);
    f.bidPanel->setAccessibleName(QStringLiteral("Player 4 Bid"));
    label(layout, f.bidPanel, layout::kBidTitle, QStringLiteral("Player 4 Bid"), layout::kMedium,
          true);
    f.bidGroup = new QButtonGroup(client);
    static const char* kBidCaptions[5] = {"Bid 2", "Bid 3", "Bid 4", "Bid 5", "Pass"};
    for (int i = 0; i < 5; ++i) {
        auto* r = option(layout, f.bidPanel, layout::kBidOption[i],
                         QString::fromLatin1(kBidCaptions[i]), layout::kSmall);
        f.bidGroup->addButton(r, i < 4 ? i + 2 : kPassOption);
        r->setToolTip(
            QStringLiteral("Key %1").arg(i < 4 ? QString::number(i + 2) : QStringLiteral("P")));
        f.bidOptions[static_cast<std::size_t>(i)] = r;
    }
    f.ok[0] = button(layout, f.bidPanel, layout::kBidOk, QStringLiteral("Ok"), layout::kSmall);

    f.locationButton =
        button(layout, f.tableArea, layout::kPromptButton, QString(), layout::kMedium);
    auto* caption = new QLabel(QString::fromUtf8(kDirectoryPrompt), f.locationButton);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    layout.setType(caption, {layout::kMedium});
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionLayout = new QVBoxLayout(f.locationButton);
    captionLayout->setContentsMargins(4, 2, 4, 2);
    captionLayout->addWidget(caption);
    f.locationButton->hide();
    f.locationText = new QLineEdit(f.tableArea);
    layout.place(f.locationText, layout::kPromptText, {layout::kLarge});
    f.locationText->hide();
}

// The score column: the teams' score lists, the game's bidder and trump, the message line,
// the players' name plates and "Start Game".
void furnishScoreColumn(TableFurniture& f, Placements& layout, QWidget* client) {
    auto* heading = label(layout, client, layout::kScoresHeading, QStringLiteral("Scores"),
                          layout::kMedium, true);
    heading->setAutoFillBackground(false);
    for (int t = 0; t < 2; ++t) {
        label(layout, client, layout::kTeamHeader[t], QString::number(t + 1), layout::kMedium,
              true);
        f.scoreLines[static_cast<std::size_t>(t)] = list(layout, client, layout::kScore[t]);
        f.totals[static_cast<std::size_t>(t)] = list(layout, client, layout::kScoreTotal[t]);
        f.gamesWon[static_cast<std::size_t>(t)] = list(layout, client, layout::kGameWon[t]);
        auto* wins = label(layout, client, layout::kGameWins[t], QString(), layout::kSmall, true);
        paint(wins, layout::kOlive);
        wins->hide();
        f.gamePoints[static_cast<std::size_t>(t)] = wins;
    }
    label(layout, client, layout::kGameCaption, QStringLiteral("Game"), layout::kMedium, true);
    for (int i = 0; i < 2; ++i) {
        // One line each, a space's width clear of the message line and of the window's edge.
        QLabel* detail =
            label(layout, client, layout::kGameDetail[i], QString(), layout::kLarge, true);
        detail->setWordWrap(false);
        layout.keepClear(detail);
        f.bidderAndTrump[static_cast<std::size_t>(i)] = detail;
    }
    f.messageLine = label(layout, client, layout::kGameDisplay, QString(), layout::kMessage);
    f.messageLine->setWordWrap(false);  // one line, its type fitted to the box (the view fits it)
    layout.keepClear(f.messageLine);
    f.messageLine->setToolTip(
        QStringLiteral("Hold the mouse button here or hold key L to see the last trick"));
    for (int p = 0; p < 4; ++p) {
        auto* plate = button(layout, client, layout::kCommand1[p], QString(), layout::kSmall, true);
        paint(plate, p % 2 == 0 ? layout::kTeam1 : layout::kTeam2);
        plate->setFocusPolicy(Qt::NoFocus);  // a name plate: no action, read as a label
        plate->setObjectName(QLatin1String(spoken::kPlateName) + QString::number(p + 1));
        f.playerPlates[static_cast<std::size_t>(p)] = plate;
    }
    f.startButton = button(layout, client, layout::kStartGame, QStringLiteral("Start Game"),
                           layout::kLarge, true);
}

// The panels over the table: the trump dialog, the result panel, the about text and the
// card back selection.
void furnishPanels(TableFurniture& f, Placements& layout, QWidget* client) {
    f.trumpPanel = panel(layout, client, layout::kSuitPick, true);
    auto* suitTitle =
        label(layout, f.trumpPanel, layout::kSuitTitle,
              QStringLiteral("Player # 4 Won the Bid Select Trump!"), layout::kMedium, true);
    suitTitle->setWordWrap(false);
    f.trumpPanel->setAccessibleName(suitTitle->text());
    f.suitGroup = new QButtonGroup(client);
    for (int suit = 1; suit <= 4; ++suit) {
        auto* r = option(layout, f.trumpPanel, layout::kSuitOption[suit - 1],
                         QString::fromStdString(suitName(suit)), layout::kSmall, true);
        paint(r, layout::kYellow, suit <= 2 ? layout::kRed : QColor(Qt::black));
        f.suitGroup->addButton(r, suit);
        r->setToolTip(QStringLiteral("Key %1").arg(r->text().at(0)));
        f.suitOptions[static_cast<std::size_t>(suit - 1)] = r;
    }
    f.ok[1] =
        button(layout, f.trumpPanel, layout::kSuitOk, QStringLiteral("Ok"), layout::kSmall, true);

    f.resultPanel = panel(layout, client, layout::kGameScore, false);
    f.resultPanel->setAccessibleName(QStringLiteral("Result of the hand"));
    for (int t = 0; t < 2; ++t) {
        f.resultLines[static_cast<std::size_t>(t)] =
            label(layout, f.resultPanel, layout::kWinnerView[t], QString(), layout::kSmall, true);
    }
    // The end of a game stands out: one line in a larger type than the result lines.
    f.gameEndLine =
        label(layout, f.resultPanel, layout::kGameEndLine, QString(), layout::kMedium, true);
    f.gameEndLine->setWordWrap(false);
    f.gameEndLine->hide();
    f.ok[2] =
        button(layout, f.resultPanel, layout::kDeal, QStringLiteral("Deal"), layout::kMessage);
    f.reviewButton =
        button(layout, f.resultPanel, layout::kReview, QStringLiteral("Review"), layout::kMessage);
    f.reviewButton->setAccessibleName(QStringLiteral("Review the Hand"));
    f.reviewButton->setToolTip(QStringLiteral("Review the Hand"));

    f.aboutText =
        label(layout, client, layout::kAbout, QString::fromUtf8(texts::kAbout), layout::kMedium);
    paint(f.aboutText, QColor(Qt::white));
    f.aboutText->hide();

    f.cardBackPanel = new QGroupBox(QStringLiteral("Card Back Selection"), client);
    layout.place(f.cardBackPanel, layout::kCardBackPanel, {layout::kSmall});
    paint(f.cardBackPanel, layout::kOlive);
    f.backGroup = new QButtonGroup(client);
    static const char* kBackCaptions[6] = {"Brown", "Car 37", "Green", "Morning", "W-Blue", "Red"};
    // Each choice holds a blank picture of a back's size until the view puts the back's own
    // picture in its place, as the panel is shown and before it is drawn: the captions' type is
    // fitted with room for the pictures, and no back is drawn while the panel stays hidden
    // (drawing the six took about 10 ms of the window's start).
    QPixmap blank(54, 75);
    blank.fill(Qt::transparent);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(kBackCaptions[i]), f.cardBackPanel);
        r->setFocusPolicy(Qt::TabFocus);  // as every option of the table
        r->setIcon(blank);
        layout.place(r, layout::kBackChoice[i], {layout::kSmall, false, layout::kBackPicture});
        f.backGroup->addButton(r, i + 1);
        f.backChoices[static_cast<std::size_t>(i)] = r;
    }
    f.changeButton =
        button(layout, f.cardBackPanel, layout::kChange, QStringLiteral("Change"), layout::kSmall);
    f.cardBackPanel->hide();

    for (QPushButton* b : {f.startButton, f.ok[0], f.ok[1], f.ok[2]})
        b->setToolTip(QStringLiteral("Key Enter"));
    // The four suits and the six backs each keep one type size among them.
    layout.fitTogether({f.suitOptions[0], f.suitOptions[1], f.suitOptions[2], f.suitOptions[3]});
    layout.fitTogether({f.backChoices[0], f.backChoices[1], f.backChoices[2], f.backChoices[3],
                        f.backChoices[4], f.backChoices[5]});
}

}  // namespace

TableFurniture furnishTable(Placements& layout, QWidget* client) {
    TableFurniture f;
    // In this order: later widgets of a parent are drawn over earlier ones.
    furnishTableArea(f, layout, client);
    furnishScoreColumn(f, layout, client);
    furnishPanels(f, layout, client);
    f.gameEndBand = new GameEndBand(layout, f.tableArea);
    f.gameEndBand->follow(f.gameEndLine);
    f.announcement = new AnnouncementStrip(layout, f.tableArea);  // over everything when on show
    return f;
}

}  // namespace varnel
