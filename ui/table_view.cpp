#include "ui/table_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "game/base/cards.h"
#include "game/rules/scoring.h"
#include "ui/card_pictures.h"
#include "ui/card_slot.h"
#include "ui/last_trick_view.h"
#include "ui/placements.h"
#include "ui/spoken.h"
#include "ui/table_furniture.h"
#include "ui/table_places.h"

namespace varnel {
namespace {

void showList(QListWidget* widget, const StringList& lines) {
    QStringList items;
    for (const ShortText& line : lines) {
        items << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    QStringList now;
    for (int i = 0; i < widget->count(); ++i) now << widget->item(i)->text();
    if (now == items) return;
    widget->clear();
    widget->addItems(items);
    widget->scrollToBottom();
}

// A result line as shown: a point's name is never broken across two lines (a word joiner
// holds "Off-Jack" together at its hyphen).
QString resultLine(const std::string& text) {
    QString line = QString::fromStdString(text);
    line.replace(QStringLiteral("Off-Jack"),
                 QStringLiteral("Off-") + QChar(0x2060) + QStringLiteral("Jack"));
    return line;
}

void setText(QLabel* l, const QString& value) {
    if (l->text() != value) l->setText(value);
}

void setText(QLabel* l, std::string_view text) {
    setText(l, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Checks the option of `group` with id `id`, or none for 0, without raising its signals.
void choose(QButtonGroup* group, int id) {
    QAbstractButton* target = group->button(id);
    if (target && target->isChecked()) return;
    if (!target && !group->checkedButton()) return;
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(b == target);
    group->setExclusive(true);
}

// The focus follows the choice the table's keys make: while an option of `group` has the
// focus, the chosen option takes it, so a screen reader says what was chosen.
void focusChosen(QButtonGroup* group) {
    QAbstractButton* chosen = group->checkedButton();
    QWidget* focus = QApplication::focusWidget();
    if (chosen == nullptr || focus == chosen) return;
    const QList<QAbstractButton*> options = group->buttons();
    if (std::find(options.begin(), options.end(), focus) != options.end()) {
        chosen->setFocus(Qt::OtherFocusReason);
    }
}

// The message line's text: the last trick's winner while the last trick is on show, else why
// a card clicked may not be played, else the reason of a hint on show, else the table's own
// message.
QString messageToShow(const TableState& s, const ViewExtras& extras) {
    if (extras.lastTrick) return last_trick::line(*extras.lastTrick);
    if (!extras.refusal.isEmpty()) return extras.refusal;
    if (!extras.hint.reason.isEmpty()) return extras.hint.reason;
    if (!extras.notice.isEmpty()) return extras.notice;
    return QString::fromStdString(s.GameDisplay);
}

}  // namespace

std::array<bool, 28> TableView::showCards(const TableState& s) {
    const QString dir = QString::fromStdString(s.CardsDir);
    std::array<bool, 28> wasVisible{};
    for (CardSlot* slot : f_.cardSlots) {
        const PictureSlot& picture = s.Image1[slot->slot()];
        const QString name = QString::fromStdString(picture.picture.str());
        wasVisible[static_cast<std::size_t>(slot->slot() - 1)] = slot->isVisibleTo(slot->window());
        // A hidden slot takes its picture when it is next shown: no picture is read for
        // nothing.
        if (picture.visible) slot->show(name, pictures_.picture(dir, name));
        slot->setVisible(picture.visible);
    }
    return wasVisible;
}

void TableView::showTable(const TableState& s, const ViewExtras& extras) {
    for (int t = 1; t <= 2; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        showList(f_.scoreLines[i], s.Score[t]);
        showList(f_.totals[i], s.ScoreTotal[t]);
        showList(f_.gamesWon[i], s.GameWon[t]);
        setText(f_.gamePoints[i], s.GameWins[t]);
        f_.gamePoints[i]->setVisible(s.shown.gameWins[t]);
        setFittedText(f_.bidderAndTrump[i], QString::fromStdString(s.GameDetail[t]));
        setText(f_.resultLines[i], resultLine(s.WinnerView[t]));
    }
    for (int p = 1; p <= 4; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        // The high bid, or "Pass" for a seat that passed: the table keeps only the high bid.
        if (!s.Bids[p].empty()) {
            setText(f_.bids[i], s.Bids[p]);
        } else {
            setText(f_.bids[i], extras.passed[i] ? QStringLiteral("Pass") : QString());
        }
        const QString caption = QString::fromStdString(s.Command1[p]);
        if (f_.playerPlates[i]->text() != caption) {
            // "Player n" or "DEALER": each caption fitted afresh from the plates' own type.
            f_.playerPlates[i]->setText(caption);
            layout_.refit(f_.playerPlates[i]);
        }
    }
    setText(f_.prompt, s.PlayerFourDisplay);
    f_.prompt->setVisible(s.shown.prompt);
    f_.startButton->setVisible(s.shown.startButton);

    f_.bidPanel->setVisible(s.shown.bidPanel);
    choose(f_.bidGroup, s.Option2);
    focusChosen(f_.bidGroup);
    f_.trumpPanel->setVisible(s.shown.trumpPanel);
    choose(f_.suitGroup, s.Option1);
    focusChosen(f_.suitGroup);
    f_.resultPanel->setVisible(s.shown.resultPanel);
    f_.reviewButton->setEnabled(extras.reviewable);
    choose(f_.backGroup, s.CardBackSelect);
    if (s.shown.trumpPanel) f_.trumpPanel->raise();
    if (s.shown.resultPanel) f_.resultPanel->raise();

    showTurn(extras);
    showTrickCards(s);
    showGameEnd(s);
    if (extras.lastTrick) {
        last_trick::show(*extras.lastTrick, QString::fromStdString(s.CardsDir), f_, pictures_);
    }
    showMessage(messageToShow(s, extras));
    spoken::nameTable(s, f_);

    // The demo bids, names trump and deals on by itself: its panels take nothing and look it.
    for (QPushButton* ok : f_.ok) ok->setEnabled(!s.DemoMode);
    for (QRadioButton* option : f_.bidOptions) option->setEnabled(!s.DemoMode);
    for (QRadioButton* option : f_.suitOptions) option->setEnabled(!s.DemoMode);

    // The person's cards tell the key that plays them: 1 for the first card still held.
    for (int k = 0, held = 0; k < kHandSize; ++k) {
        CardSlot* card = f_.slot(handSlot(4, k));
        const QString tip = s.Image1[handSlot(4, k)].visible
                                ? QStringLiteral("Key %1 plays this card").arg(++held)
                                : QString();
        if (card->toolTip() != tip) card->setToolTip(tip);
    }
    showPicturesPrompt(extras.picturesPrompt);
    if (f_.cardBackPanel->isVisible()) showBackPictures(QString::fromStdString(s.CardsDir));
}

// Each card back choice with the picture of its back, from the card pictures' directory; read
// only once the panel is on show.
void TableView::showBackPictures(const QString& cardsDir) {
    for (int choice = 1; choice <= 6; ++choice) {
        const auto i = static_cast<std::size_t>(choice - 1);
        const QPixmap back =
            pictures_.picture(cardsDir, QString(QLatin1Char(cardBackLetter(choice))));
        if (backPictures_[i] == back.cacheKey()) continue;
        backPictures_[i] = back.cacheKey();
        f_.backChoices[i]->setIcon(back);
    }
}

// The seat to act: its name plate lit; at the person's turn the cards that may be played
// stand a little higher than the others (the others are refused to a screen reader), and a
// hinted card is outlined.
void TableView::showTurn(const ViewExtras& extras) {
    for (int p = 1; p <= kPlayers; ++p) {
        QPushButton* plate = f_.playerPlates[static_cast<std::size_t>(p - 1)];
        const QColor team = (p % 2 == 1) != extras.teamsSwapped ? layout::kTeam1 : layout::kTeam2;
        const QColor wanted = p == extras.seatToAct ? layout::kToAct : team;
        if (plate->palette().color(QPalette::Button) != wanted) paint(plate, wanted);
        plate->setAccessibleDescription(p == extras.seatToAct ? QStringLiteral("to act")
                                                              : QString());
        QLabel* label = f_.teamLabels[static_cast<std::size_t>(p - 1)];
        const QString teamName =
            team == layout::kTeam1 ? QStringLiteral("Team 1") : QStringLiteral("Team 2");
        if (label->text() != teamName) {
            label->setText(teamName);
            paint(label, team);
        }
    }
    for (int k = 0; k < kHandSize; ++k) {
        const int n = handSlot(4, k);
        layout::Twips at = layout::handSlot(4, k + 1);
        const bool refused = extras.personToPlay && !extras.playable[static_cast<std::size_t>(k)];
        if (refused) at.top += layout::kUnplayableDrop;
        f_.slot(n)->setRefused(refused, extras.refusedWhy);
        const QRect place = layout_.px(at);
        if (f_.slot(n)->geometry() != place) f_.slot(n)->setGeometry(place);
        f_.slot(n)->setOutlined(n == extras.hint.slot);
    }
}

// A card in the trick tells who played it, to the mouse and to a screen reader alike; why a
// computer played it is no part of the card (the hint tells the person why to play one).
void TableView::showTrickCards(const TableState& s) {
    for (int p = 1; p <= kPlayers; ++p) {
        const int n = trickSlot(p);
        const QString who = QStringLiteral("Played by Player %1").arg(p);
        const QString tip = s.Image1[n].visible ? who : QString();
        if (f_.slot(n)->toolTip() != tip) f_.slot(n)->setToolTip(tip);
        if (f_.slot(n)->accessibleDescription() != tip) f_.slot(n)->setAccessibleDescription(tip);
    }
}

// The result panel of a hand that ends a game names the winner and the final totals.
void TableView::showGameEnd(const TableState& s) {
    const QString line = s.shown.resultPanel ? QString::fromStdString(gameEndLine(s)) : QString();
    setFittedText(f_.gameEndLine, line);
    f_.gameEndLine->setVisible(!line.isEmpty());
    const QRect panel =
        layout_.px(!line.isEmpty() ? layout::kGameScoreWithGameEnd : layout::kGameScore);
    if (f_.resultPanel->geometry() != panel) f_.resultPanel->setGeometry(panel);
}

// The message line: one line of text in the line's type, smaller when it would not fit.
void TableView::showMessage(const QString& text) { setFittedText(f_.messageLine, text); }

// A one-line label: its text in the label's own type, smaller when it would not fit.
void TableView::setFittedText(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    layout_.refit(label);
}

// The prompt for the card pictures' location, over everything in the table area; a hidden
// prompt never keeps the focus, so it never takes the table's keys.
void TableView::showPicturesPrompt(bool shown) {
    f_.locationButton->setVisible(shown);
    f_.locationText->setVisible(shown);
    if (shown) {
        f_.locationButton->raise();
        f_.locationText->raise();
    } else if (f_.locationText->hasFocus()) {
        f_.locationText->clearFocus();
    }
}

}  // namespace varnel
