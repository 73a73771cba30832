#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "card_directory.h"
#include "cards.h"
#include "card_slot.h"
#include "fitted_text.h"
#include "layout.h"
#include "qt_host.h"
#include "rules_text.h"
#include "rules_window.h"
#include "table.h"

namespace varnel {
namespace {

using layout::Twips;

QFont tableFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void paint(QWidget* widget, const QColor& background, const QColor& text = Qt::black) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* label(QWidget* parent, const Twips& at, const QString& text, double points,
              bool bold = false, Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at.px());
    l->setFont(tableFont(points, bold));
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

// A push button or option placed at its spot, in the table's type. Keys go to the table, so
// none of them takes the focus.
template <class Widget>
Widget* placed(QWidget* parent, const Twips& at, const QString& text, double points,
               bool bold = false) {
    auto* w = new Widget(text, parent);
    w->setGeometry(at.px());
    w->setFont(tableFont(points, bold));
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

QPushButton* button(QWidget* parent, const Twips& at, const QString& text, double points,
                    bool bold = false) {
    return placed<QPushButton>(parent, at, text, points, bold);
}

QRadioButton* option(QWidget* parent, const Twips& at, const QString& text, double points,
                     bool bold = false) {
    return placed<QRadioButton>(parent, at, text, points, bold);
}

QListWidget* list(QWidget* parent, const Twips& at) {
    auto* l = new QListWidget(parent);
    l->setGeometry(at.px());
    l->setFont(tableFont(layout::kSmall, true));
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

QFrame* panel(QWidget* parent, const Twips& at, bool border) {
    auto* f = new QFrame(parent);
    f->setGeometry(at.px());
    f->setFrameShape(border ? QFrame::Panel : QFrame::NoFrame);
    f->setFrameShadow(QFrame::Raised);
    paint(f, layout::kOlive);
    f->hide();
    return f;
}

void showList(QListWidget* widget, const StringList& lines) {
    QStringList items;
    for (const std::string& line : lines) items << QString::fromStdString(line);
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
    line.replace(QStringLiteral("Off-Jack"), QStringLiteral("Off-") + QChar(0x2060) +
                                                 QStringLiteral("Jack"));
    return line;
}

void setText(QLabel* l, const QString& value) {
    if (l->text() != value) l->setText(value);
}

void setText(QLabel* l, const std::string& text) { setText(l, QString::fromStdString(text)); }

// Checks the option of `group` with id `id`, or none for 0, without raising its signals.
void choose(QButtonGroup* group, int id) {
    QAbstractButton* target = group->button(id);
    if (target && target->isChecked()) return;
    if (!target && !group->checkedButton()) return;
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(b == target);
    group->setExclusive(true);
}

}  // namespace

MainWindow::MainWindow(Table& table, QtHost& host, CardDirectory& directory)
    : table_(table), host_(host), directory_(directory) {
    setWindowTitle(QStringLiteral("5 POINT VARNEL"));
    auto* client = new QWidget(this);
    client->setFixedSize(layout::kClient.px().size());
    paint(client, layout::kOlive);
    setCentralWidget(client);

    buildTableArea(client);
    buildScoreColumn(client);
    buildPanels(client);
    buildMenus();
    rules_ = new RulesWindow(this);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    qApp->installEventFilter(this);
    connect(&host_, &QtHost::changed, this, &MainWindow::refresh);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::buildScoreColumn(QWidget* client) {
    auto* heading = label(client, layout::kScoresHeading, QStringLiteral("Scores"), layout::kMedium, true);
    heading->setAutoFillBackground(false);
    for (int t = 0; t < 2; ++t) {
        label(client, layout::kTeamHeader[t], QString::number(t + 1), layout::kMedium, true);
        score_[static_cast<std::size_t>(t)] = list(client, layout::kScore[t]);
        scoreTotal_[static_cast<std::size_t>(t)] = list(client, layout::kScoreTotal[t]);
        gameWon_[static_cast<std::size_t>(t)] = list(client, layout::kGameWon[t]);
        auto* wins = label(client, layout::kGameWins[t], QString(), layout::kSmall, true);
        paint(wins, layout::kOlive);
        wins->hide();
        gameWins_[static_cast<std::size_t>(t)] = wins;
    }
    label(client, layout::kGameCaption, QStringLiteral("Game"), layout::kMedium, true);
    for (int i = 0; i < 2; ++i) {
        gameDetail_[static_cast<std::size_t>(i)] =
            label(client, layout::kGameDetail[i], QString(), layout::kLarge, true);
    }
    gameDisplay_ = label(client, layout::kGameDisplay, QString(), layout::kMessage);
    fitted::keepClearOfNeighbours(gameDisplay_);
    for (int p = 0; p < 4; ++p) {
        auto* plate = button(client, layout::kCommand1[p], QString(), layout::kSmall, true);
        paint(plate, p % 2 == 0 ? layout::kTeam1 : layout::kTeam2);
        command1_[static_cast<std::size_t>(p)] = plate;  // a name plate: no action
    }
    startGame_ = button(client, layout::kStartGame, QStringLiteral("Start Game"), layout::kLarge, true);
    connect(startGame_, &QPushButton::clicked, this, [this] { table_.startGameClicked(); refresh(); });
}

void MainWindow::buildTableArea(QWidget* client) {
    tableArea_ = new QFrame(client);
    tableArea_->setGeometry(layout::kTableArea.px());
    paint(tableArea_, layout::kOlive);
    tableArea_->installEventFilter(this);  // a click on the bare table

    static const char* kTeamNames[4] = {"Team 1", "Team 2", "Team 1", "Team 2"};
    for (int i = 0; i < 4; ++i) {
        auto* team = label(tableArea_, layout::kTeamLabel[i], QString::fromLatin1(kTeamNames[i]),
                           layout::kSmall, true);
        team->setFrameShape(QFrame::Box);
        paint(team, i % 2 == 0 ? layout::kTeam1 : layout::kTeam2);
        bids_[static_cast<std::size_t>(i)] =
            label(tableArea_, layout::kBids[i], QString(), layout::kMessage);
    }
    for (int p = 1; p <= 4; ++p) {
        for (int k = 1; k <= 6; ++k) {
            auto* s = new CardSlot(6 * (p - 1) + k, tableArea_);
            s->setGeometry(layout::handSlot(p, k).px());
            slots_[static_cast<std::size_t>(s->slot() - 1)] = s;
        }
    }
    for (int p = 1; p <= 4; ++p) {
        auto* s = new CardSlot(24 + p, tableArea_);
        s->setGeometry(layout::kTrickSlot[p - 1].px());
        s->hide();
        slots_[static_cast<std::size_t>(s->slot() - 1)] = s;
    }
    for (CardSlot* s : slots_) {
        connect(s, &CardSlot::clicked, this, [this](int n) { table_.pictureClicked(n); refresh(); });
    }

    playerFourDisplay_ = label(tableArea_, layout::kPlayerFourDisplay, QString(), layout::kMessage, true);
    paint(playerFourDisplay_, layout::kOlive);
    playerFourDisplay_->hide();

    bidDialog_ = panel(tableArea_, layout::kBidDialog, true);
    label(bidDialog_, layout::kBidTitle, QStringLiteral("Player 4 Bid"), layout::kMedium, true);
    bidGroup_ = new QButtonGroup(this);
    static const char* kBidCaptions[5] = {"Bid 2", "Bid 3", "Bid 4", "Bid 5", "Pass"};
    for (int i = 0; i < 5; ++i) {
        auto* r = option(bidDialog_, layout::kBidOption[i], QString::fromLatin1(kBidCaptions[i]),
                         layout::kSmall);
        bidGroup_->addButton(r, i + 2);
        r->setToolTip(QStringLiteral("Key %1").arg(i < 4 ? QString::number(i + 2) : QStringLiteral("P")));
        bidOptions_[static_cast<std::size_t>(i)] = r;
    }
    connect(bidGroup_, &QButtonGroup::idClicked, this, [this](int id) { table_.selectBidOption(id); refresh(); });
    ok_[0] = button(bidDialog_, layout::kBidOk, QStringLiteral("Ok"), layout::kSmall);
    connect(ok_[0], &QPushButton::clicked, this, [this] { table_.okClicked(0); refresh(); });

    promptButton_ = button(tableArea_, layout::kPromptButton, QString(), layout::kMedium);
    auto* caption = new QLabel(QString::fromUtf8(kDirectoryPrompt), promptButton_);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(tableFont(layout::kMedium));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionLayout = new QVBoxLayout(promptButton_);
    captionLayout->setContentsMargins(4, 2, 4, 2);
    captionLayout->addWidget(caption);
    promptButton_->hide();
    connect(promptButton_, &QPushButton::clicked, this, &MainWindow::confirmPromptLocation);
    promptText_ = new QLineEdit(tableArea_);
    promptText_->setGeometry(layout::kPromptText.px());
    promptText_->setFont(tableFont(layout::kLarge));
    promptText_->hide();
    connect(promptText_, &QLineEdit::returnPressed, this, &MainWindow::confirmPromptLocation);
}

void MainWindow::buildPanels(QWidget* client) {
    suitPick_ = panel(client, layout::kSuitPick, true);
    auto* suitTitle = label(suitPick_, layout::kSuitTitle,
                            QStringLiteral("Player # 4 Won the Bid Select Trump!"), layout::kMedium, true);
    suitTitle->setWordWrap(false);
    suitTitle->setFont(fitted::fontToFit(suitTitle->font(), suitTitle->text(), suitTitle->width()));
    suitGroup_ = new QButtonGroup(this);
    for (int suit = 1; suit <= 4; ++suit) {
        auto* r = option(suitPick_, layout::kSuitOption[suit - 1],
                         QString::fromStdString(suitName(suit)), layout::kSmall, true);
        paint(r, layout::kYellow, suit <= 2 ? layout::kRed : QColor(Qt::black));
        suitGroup_->addButton(r, suit);
        r->setToolTip(QStringLiteral("Key %1").arg(r->text().at(0)));
        suitOptions_[static_cast<std::size_t>(suit - 1)] = r;
    }
    connect(suitGroup_, &QButtonGroup::idClicked, this, [this](int id) { table_.selectTrump(id); refresh(); });
    ok_[1] = button(suitPick_, layout::kSuitOk, QStringLiteral("Ok"), layout::kSmall, true);
    connect(ok_[1], &QPushButton::clicked, this, [this] { table_.okClicked(1); refresh(); });

    gameScore_ = panel(client, layout::kGameScore, false);
    for (int t = 0; t < 2; ++t) {
        winnerView_[static_cast<std::size_t>(t)] =
            label(gameScore_, layout::kWinnerView[t], QString(), layout::kSmall, true);
    }
    ok_[2] = button(gameScore_, layout::kDeal, QStringLiteral("Deal"), layout::kMessage);
    connect(ok_[2], &QPushButton::clicked, this, [this] { table_.okClicked(2); refresh(); });

    about_ = label(client, layout::kAbout, QString::fromUtf8(texts::kAbout), layout::kMedium);
    paint(about_, QColor(Qt::white));
    about_->installEventFilter(this);  // a click on it hides it
    about_->hide();

    cardBackPanel_ = new QGroupBox(QStringLiteral("Card Back Selection"), client);
    cardBackPanel_->setGeometry(layout::kCardBackPanel.px());
    cardBackPanel_->setFont(tableFont(layout::kSmall));
    paint(cardBackPanel_, layout::kOlive);
    auto* backs = new QButtonGroup(this);
    static const char* kBackCaptions[6] = {"Brown", "Car 37", "Green", "Morning", "W-Blue", "Red"};
    for (int i = 0; i < 6; ++i) {
        auto* r = option(cardBackPanel_, layout::kBackChoice[i], QString::fromLatin1(kBackCaptions[i]),
                         layout::kSmall);
        backs->addButton(r, i + 1);
        backChoices_[static_cast<std::size_t>(i)] = r;
    }
    backChoices_[0]->setChecked(true);
    change_ = button(cardBackPanel_, layout::kChange, QStringLiteral("Change"), layout::kSmall);
    connect(change_, &QPushButton::clicked, this, [this, backs] {
        cardBackPanel_->hide();
        table_.changeCardBack(backs->checkedId());
        refresh();
    });
    cardBackPanel_->hide();

    for (QPushButton* b : {startGame_, ok_[0], ok_[1], ok_[2]}) b->setToolTip(QStringLiteral("Key Enter"));
    // The four suits and the six backs each keep one type size among them.
    fitted::fitCaptions({suitOptions_[0], suitOptions_[1], suitOptions_[2], suitOptions_[3]});
    fitted::fitCaptions({backChoices_[0], backChoices_[1], backChoices_[2], backChoices_[3],
                         backChoices_[4], backChoices_[5]});
    for (QAbstractButton* b : client->findChildren<QAbstractButton*>()) {
        if (b != promptButton_) fitted::fitCaptions({b});
    }
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* redeal = file->addAction(QStringLiteral("Redeal"));
    redeal->setObjectName(QStringLiteral("Redeals"));
    connect(redeal, &QAction::triggered, this, [this] { table_.redeal(); refresh(); });
    QAction* exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("ExitSub"));
    connect(exit, &QAction::triggered, this, [this] { table_.exitCommand(); refresh(); });

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    QAction* showAll = options->addAction(QStringLiteral("Show All Cards"));
    showAll->setObjectName(QStringLiteral("ShowAllCards"));
    showAll->setCheckable(true);
    connect(showAll, &QAction::triggered, this, [this] { table_.showAllCards(); refresh(); });
    QAction* demo = options->addAction(QStringLiteral("Game Demo"));
    demo->setObjectName(QStringLiteral("GameDemo"));
    demo->setCheckable(true);
    connect(demo, &QAction::triggered, this, [this] { table_.gameDemo(); refresh(); });
    QAction* design = options->addAction(QStringLiteral("Card Back Design"));
    design->setObjectName(QStringLiteral("CardDesign"));
    connect(design, &QAction::triggered, this, [this] {
        cardBackPanel_->show();
        cardBackPanel_->raise();
    });
    // Who plays the computer seats (and player 4 in the demo) for the rest of the run.
    QMenu* players = options->addMenu(QStringLiteral("Computer Players"));
    players->setObjectName(QStringLiteral("ComputerPlayers"));
    auto* playersGroup = new QActionGroup(players);
    for (const auto& [name, choice] : {std::pair{"Standard", ComputerPlayers::Standard},
                                       std::pair{"Expert", ComputerPlayers::Expert}}) {
        QAction* pick = players->addAction(QString::fromLatin1(name));
        pick->setObjectName(QStringLiteral("ComputerPlayers") + QString::fromLatin1(name));
        pick->setCheckable(true);
        pick->setChecked(table_.computerPlayers() == choice);
        playersGroup->addAction(pick);
        connect(pick, &QAction::triggered, this, [this, choice] { table_.setComputerPlayers(choice); });
    }

    QMenu* rules = menuBar()->addMenu(QStringLiteral("Game Rules"));
    QAction* view = rules->addAction(QStringLiteral("View Game Rules"));
    view->setObjectName(QStringLiteral("ViewRules"));
    connect(view, &QAction::triggered, this, [this] { rules_->toggleRules(); });
    QAction* overview = rules->addAction(QStringLiteral("Game OverView"));
    overview->setObjectName(QStringLiteral("OverView"));
    connect(overview, &QAction::triggered, this, [this] { rules_->toggleOverview(); });

    QMenu* aboutMenu = menuBar()->addMenu(QStringLiteral("About"));
    QAction* about = aboutMenu->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About"));
    connect(about, &QAction::triggered, this, [this] {
        about_->setVisible(!about_->isVisible());
        about_->raise();
    });
}

QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}

QPushButton* MainWindow::okButton(int which) const {
    return ok_[static_cast<std::size_t>(which)];
}

void MainWindow::start() {
    TableState& s = table_.state();
    if (s.ExitRequested) return;
    directory_.openTest();
    s.CardsDir = directory_.cardsDir().toStdString();
    s.Text2 = directory_.text2().toStdString();
    table_.programStart();
    const bool missing = !directory_.cardBackExists(QStringLiteral("b"));
    if (missing) {
        directory_.showPrompt();
        s.Text2 = directory_.text2().toStdString();
        showWindowMessage(QString::fromUtf8(kDirectoryNotFound));
    } else {
        for (int n = 1; n <= 24; ++n) s.Image1[n].picture = s.CardBack;
    }
    promptText_->setText(directory_.text2());
    refresh();
}

void MainWindow::confirmPromptLocation() {
    const bool proper = directory_.confirm(promptText_->text());
    TableState& s = table_.state();
    s.CardsDir = directory_.cardsDir().toStdString();
    s.Text2 = directory_.text2().toStdString();
    promptText_->setText(directory_.text2());
    if (!proper) showWindowMessage(QString::fromUtf8(kNotProperFile));
    refresh();
}

void MainWindow::showWindowMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("5 POINT VARNEL"), text,
                                QMessageBox::Ok, this);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::refresh() {
    const TableState& s = table_.state();
    const QString dir = QString::fromStdString(s.CardsDir);
    for (CardSlot* slot : slots_) {
        const PictureSlot& picture = s.Image1[slot->slot()];
        const QString name = QString::fromStdString(picture.picture);
        slot->show(name, pictures_.picture(dir, name));
        slot->setVisible(picture.visible);
    }
    for (int t = 1; t <= 2; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        showList(score_[i], s.Score[t]);
        showList(scoreTotal_[i], s.ScoreTotal[t]);
        showList(gameWon_[i], s.GameWon[t]);
        setText(gameWins_[i], s.GameWins[t]);
        gameWins_[i]->setVisible(s.shown.GameWins[t]);
        setText(gameDetail_[i], s.GameDetail[t]);
        setText(winnerView_[i], resultLine(s.WinnerView[t]));
    }
    for (int p = 1; p <= 4; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        setText(bids_[i], s.Bids[p]);
        const QString caption = QString::fromStdString(s.Command1[p]);
        if (command1_[i]->text() != caption) {
            // "Player n" or "DEALER": each caption fitted afresh from the plates' own type.
            command1_[i]->setText(caption);
            command1_[i]->setFont(tableFont(layout::kSmall, true));
            command1_[i]->setGeometry(layout::kCommand1[i].px());
            fitted::fitCaptions({command1_[i]});
        }
    }
    setText(gameDisplay_, s.GameDisplay);
    setText(playerFourDisplay_, s.PlayerFourDisplay);
    playerFourDisplay_->setVisible(s.shown.PlayerFourDisplay);
    startGame_->setVisible(s.shown.cmdShuffle);

    bidDialog_->setVisible(s.shown.Frame3);
    choose(bidGroup_, s.Option2);
    suitPick_->setVisible(s.shown.SuitPick);
    choose(suitGroup_, s.Option1);
    gameScore_->setVisible(s.shown.GameScore);
    if (s.shown.SuitPick) suitPick_->raise();
    if (s.shown.GameScore) gameScore_->raise();

    action(QStringLiteral("ShowAllCards"))->setChecked(s.shown.ShowAllCardsMark);
    action(QStringLiteral("GameDemo"))->setChecked(s.shown.GameDemoMark);

    // The demo deals on by itself: its result panel's "Deal" does nothing and looks it.
    ok_[2]->setEnabled(!s.DemoMode);

    // The person's cards tell the key that plays them: 1 for the first card still held.
    for (int k = 0, held = 0; k < kHandSize; ++k) {
        CardSlot* card = slots_[static_cast<std::size_t>(handSlot(4, k) - 1)];
        const QString tip = s.Image1[handSlot(4, k)].visible
                                ? QStringLiteral("Key %1 plays this card").arg(++held)
                                : QString();
        if (card->toolTip() != tip) card->setToolTip(tip);
    }

    const bool prompt = directory_.promptShown();
    promptButton_->setVisible(prompt);
    promptText_->setVisible(prompt);
    if (prompt) {
        promptButton_->raise();
        promptText_->raise();
    } else if (promptText_->hasFocus()) {
        promptText_->clearFocus();  // a hidden prompt never takes the table's keys
    }
}

namespace {

// The option after (step 1) or before (step -1) `current` among the ids first..last, going
// round; with nothing chosen yet, the first or the last.
int stepOption(int current, int step, int first, int last) {
    if (current < first || current > last) return step > 0 ? first : last;
    const int count = last - first + 1;
    return first + (current - first + step + count) % count;
}

}  // namespace

// The keys of the table: a person who never touches the mouse can play whole games.
//   bid dialog:   2 3 4 5 and P choose "Bid 2" .. "Pass", arrows move the choice, Enter is Ok
//   trump dialog: H D C S choose the suit, arrows move the choice, Enter is Ok
//   otherwise:    1 to 6 play the first to sixth card still held, Enter presses "Deal" or
//                 "Start Game"
// Returns whether the key meant something here.
bool MainWindow::keyPressed(int key) {
    const TableState& s = table_.state();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const int step = (key == Qt::Key_Right || key == Qt::Key_Down)  ? 1
                     : (key == Qt::Key_Left || key == Qt::Key_Up) ? -1
                                                                   : 0;
    if (s.shown.Frame3) {
        if (key >= Qt::Key_2 && key <= Qt::Key_5) {
            table_.selectBidOption(key - Qt::Key_0);
        } else if (key == Qt::Key_P) {
            table_.selectBidOption(6);
        } else if (step != 0) {
            table_.selectBidOption(stepOption(s.Option2, step, 2, 6));
        } else if (enter) {
            table_.okClicked(0);
        } else {
            return false;
        }
        return true;
    }
    if (s.shown.SuitPick) {
        static constexpr struct {
            int key, suit;
        } kSuitKeys[] = {{Qt::Key_H, 1}, {Qt::Key_D, 2}, {Qt::Key_C, 3}, {Qt::Key_S, 4}};
        for (const auto& k : kSuitKeys) {
            if (key == k.key) {
                table_.selectTrump(k.suit);
                return true;
            }
        }
        if (step != 0) {
            table_.selectTrump(stepOption(s.Option1, step, 1, 4));
        } else if (enter) {
            table_.okClicked(1);
        } else {
            return false;
        }
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        if (const int slot = heldCardSlot(key - Qt::Key_0)) table_.pictureClicked(slot);
        return true;
    }
    if (!enter) return false;
    if (s.shown.GameScore) {
        table_.okClicked(2);
    } else if (s.shown.cmdShuffle) {
        table_.startGameClicked();
    }
    return true;
}

// The hand slot of the person's n-th card still held, left to right; 0 when there is none.
int MainWindow::heldCardSlot(int n) const {
    const TableState& s = table_.state();
    for (int k = 0; k < kHandSize; ++k) {
        const int slot = handSlot(4, k);
        if (s.Image1[slot].visible && --n == 0) return slot;
    }
    return 0;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == tableArea_) {
            table_.tableAreaClicked();
            refresh();
            return true;
        }
        if (watched == about_) {
            about_->hide();
            return true;
        }
    }
    // The table's keys work wherever the focus is in this window, except while a location
    // is being typed into the prompt on show.
    if (event->type() == QEvent::KeyPress && !host_.openMessage()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typing =
            promptText_->isVisible() && (watched == promptText_ || promptText_->hasFocus());
        auto* target = qobject_cast<QWidget*>(watched);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!typing && target && target->window() == this && modifiers == Qt::NoModifier) {
            if (key->isAutoRepeat()) return true;  // a held key acts once
            if (keyPressed(key->key())) {
                refresh();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (host_.shuttingDown()) {
        rules_->close();
        event->accept();
        return;
    }
    event->ignore();
    table_.closeBoxClicked();
}

}  // namespace varnel
