#include "ui/main_window.h"

#include <QAccessible>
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
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "game/base/cards.h"
#include "game/choice/rule_reasons.h"
#include "game/flow/table.h"
#include "game/rules/hint.h"
#include "game/rules/scoring.h"
#include "ui/card_directory.h"
#include "ui/card_slot.h"
#include "ui/fitted_text.h"
#include "ui/game_title.h"
#include "ui/qt_host.h"
#include "ui/rules_text.h"
#include "ui/rules_window.h"
#include "ui/spoken.h"
#include "ui/table_places.h"
#include "ui/view_scale.h"

namespace varnel {
namespace {

using layout::Twips;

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

QLabel* label(Placements& layout, QWidget* parent, const Twips& at, const QString& text,
              double points, bool bold = false, Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    l->setWordWrap(true);
    layout.place(l, at, {points, bold});
    return l;
}

// A push button or option placed at its spot, in the table's type. Keys go to the table, so
// none of them takes the focus.
template <class Widget>
Widget* placed(Placements& layout, QWidget* parent, const Twips& at, const QString& text,
               double points, bool bold = false) {
    auto* w = new Widget(text, parent);
    w->setFocusPolicy(Qt::NoFocus);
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

// The object name of the View menu's level for `scale`: "zoom100", "zoom150", "zoom200".
QString zoomLevelName(double scale) { return QStringLiteral("zoom%1").arg(qRound(scale * 100)); }

}  // namespace

MainWindow::MainWindow(Table& table, QtHost& host, CardDirectory& directory)
    : table_(table), host_(host), directory_(directory), motion_(host) {
    setWindowTitle(gameTitle());
    layout_.beginBuild();
    auto* client = new QWidget(this);
    client->setFixedSize(layout_.px(layout::kClient).size());
    paint(client, layout::kOlive);
    setCentralWidget(client);

    buildTableArea(client);
    buildScoreColumn(client);
    buildPanels(client);
    buildMenus();
    rules_ = new RulesWindow(this);
    setScale(1.0);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    qApp->installEventFilter(this);
    connect(&host_, &QtHost::changed, this, &MainWindow::refresh);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::buildScoreColumn(QWidget* client) {
    auto* heading = label(layout_, client, layout::kScoresHeading, QStringLiteral("Scores"),
                          layout::kMedium, true);
    heading->setAutoFillBackground(false);
    for (int t = 0; t < 2; ++t) {
        label(layout_, client, layout::kTeamHeader[t], QString::number(t + 1), layout::kMedium,
              true);
        scoreLines_[static_cast<std::size_t>(t)] = list(layout_, client, layout::kScore[t]);
        totals_[static_cast<std::size_t>(t)] = list(layout_, client, layout::kScoreTotal[t]);
        gamesWon_[static_cast<std::size_t>(t)] = list(layout_, client, layout::kGameWon[t]);
        auto* wins = label(layout_, client, layout::kGameWins[t], QString(), layout::kSmall, true);
        paint(wins, layout::kOlive);
        wins->hide();
        gamePoints_[static_cast<std::size_t>(t)] = wins;
    }
    label(layout_, client, layout::kGameCaption, QStringLiteral("Game"), layout::kMedium, true);
    for (int i = 0; i < 2; ++i) {
        bidderAndTrump_[static_cast<std::size_t>(i)] =
            label(layout_, client, layout::kGameDetail[i], QString(), layout::kLarge, true);
    }
    messageLine_ = label(layout_, client, layout::kGameDisplay, QString(), layout::kMessage);
    messageLine_->setWordWrap(false);  // one line, its type fitted to the box (showMessage)
    layout_.keepClear(messageLine_);
    messageLine_->setToolTip(QStringLiteral("Press here or hold key L to see the last trick"));
    for (int p = 0; p < 4; ++p) {
        auto* plate =
            button(layout_, client, layout::kCommand1[p], QString(), layout::kSmall, true);
        paint(plate, p % 2 == 0 ? layout::kTeam1 : layout::kTeam2);
        playerPlates_[static_cast<std::size_t>(p)] = plate;  // a name plate: no action
    }
    startButton_ = button(layout_, client, layout::kStartGame, QStringLiteral("Start Game"),
                          layout::kLarge, true);
    connect(startButton_, &QPushButton::clicked, this, [this] {
        table_.startGameClicked();
        refresh();
    });
}

void MainWindow::buildTableArea(QWidget* client) {
    tableArea_ = new QFrame(client);
    layout_.place(tableArea_, layout::kTableArea);
    paint(tableArea_, layout::kOlive);
    tableArea_->installEventFilter(this);  // a click on the bare table

    std::array<QLabel*, 4> teamLabels{};
    static const char* kTeamNames[4] = {"Team 1", "Team 2", "Team 1", "Team 2"};
    for (int i = 0; i < 4; ++i) {
        auto* team = teamLabels[static_cast<std::size_t>(i)] =
            label(layout_, tableArea_, layout::kTeamLabel[i], QString::fromLatin1(kTeamNames[i]),
                  layout::kSmall, true);
        team->setFrameShape(QFrame::Box);
        paint(team, i % 2 == 0 ? layout::kTeam1 : layout::kTeam2);
        bids_[static_cast<std::size_t>(i)] =
            label(layout_, tableArea_, layout::kBids[i], QString(), layout::kMessage);
    }
    for (int p = 1; p <= 4; ++p) {
        for (int k = 1; k <= 6; ++k) {
            auto* s = new CardSlot(6 * (p - 1) + k, tableArea_);
            layout_.place(s, layout::handSlot(p, k));
            slots_[static_cast<std::size_t>(s->slot() - 1)] = s;
        }
    }
    for (int p = 1; p <= 4; ++p) {
        auto* s = new CardSlot(24 + p, tableArea_);
        layout_.place(s, layout::kTrickSlot[p - 1]);
        s->hide();
        slots_[static_cast<std::size_t>(s->slot() - 1)] = s;
    }
    // The team labels and the bids stay above the cards, also above a raised card.
    for (QLabel* team : teamLabels) team->raise();
    for (QLabel* bid : bids_) bid->raise();
    for (CardSlot* s : slots_) {
        connect(s, &CardSlot::clicked, this, [this](int n) {
            table_.pictureClicked(n);
            refresh();
        });
    }

    prompt_ =
        label(layout_, tableArea_, layout::kPlayerFourDisplay, QString(), layout::kMessage, true);
    paint(prompt_, layout::kOlive);
    prompt_->hide();

    bidPanel_ = panel(layout_, tableArea_, layout::kBidDialog, true);
    label(layout_, bidPanel_, layout::kBidTitle, QStringLiteral("Player 4 Bid"), layout::kMedium,
          true);
    bidGroup_ = new QButtonGroup(this);
    static const char* kBidCaptions[5] = {"Bid 2", "Bid 3", "Bid 4", "Bid 5", "Pass"};
    for (int i = 0; i < 5; ++i) {
        auto* r = option(layout_, bidPanel_, layout::kBidOption[i],
                         QString::fromLatin1(kBidCaptions[i]), layout::kSmall);
        bidGroup_->addButton(r, i + 2);
        r->setToolTip(
            QStringLiteral("Key %1").arg(i < 4 ? QString::number(i + 2) : QStringLiteral("P")));
        bidOptions_[static_cast<std::size_t>(i)] = r;
    }
    connect(bidGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        table_.selectBidOption(id);
        refresh();
    });
    ok_[0] = button(layout_, bidPanel_, layout::kBidOk, QStringLiteral("Ok"), layout::kSmall);
    connect(ok_[0], &QPushButton::clicked, this, [this] {
        table_.okClicked(0);
        refresh();
    });

    locationButton_ =
        button(layout_, tableArea_, layout::kPromptButton, QString(), layout::kMedium);
    auto* caption = new QLabel(QString::fromUtf8(kDirectoryPrompt), locationButton_);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    layout_.setType(caption, {layout::kMedium});
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionLayout = new QVBoxLayout(locationButton_);
    captionLayout->setContentsMargins(4, 2, 4, 2);
    captionLayout->addWidget(caption);
    locationButton_->hide();
    connect(locationButton_, &QPushButton::clicked, this, &MainWindow::confirmPromptLocation);
    locationText_ = new QLineEdit(tableArea_);
    layout_.place(locationText_, layout::kPromptText, {layout::kLarge});
    locationText_->hide();
    connect(locationText_, &QLineEdit::returnPressed, this, &MainWindow::confirmPromptLocation);
}

void MainWindow::buildPanels(QWidget* client) {
    trumpPanel_ = panel(layout_, client, layout::kSuitPick, true);
    auto* suitTitle =
        label(layout_, trumpPanel_, layout::kSuitTitle,
              QStringLiteral("Player # 4 Won the Bid Select Trump!"), layout::kMedium, true);
    suitTitle->setWordWrap(false);
    suitGroup_ = new QButtonGroup(this);
    for (int suit = 1; suit <= 4; ++suit) {
        auto* r = option(layout_, trumpPanel_, layout::kSuitOption[suit - 1],
                         QString::fromStdString(suitName(suit)), layout::kSmall, true);
        paint(r, layout::kYellow, suit <= 2 ? layout::kRed : QColor(Qt::black));
        suitGroup_->addButton(r, suit);
        r->setToolTip(QStringLiteral("Key %1").arg(r->text().at(0)));
        suitOptions_[static_cast<std::size_t>(suit - 1)] = r;
    }
    connect(suitGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        table_.selectTrump(id);
        refresh();
    });
    ok_[1] =
        button(layout_, trumpPanel_, layout::kSuitOk, QStringLiteral("Ok"), layout::kSmall, true);
    connect(ok_[1], &QPushButton::clicked, this, [this] {
        table_.okClicked(1);
        refresh();
    });

    resultPanel_ = panel(layout_, client, layout::kGameScore, false);
    for (int t = 0; t < 2; ++t) {
        resultLines_[static_cast<std::size_t>(t)] =
            label(layout_, resultPanel_, layout::kWinnerView[t], QString(), layout::kSmall, true);
    }
    gameEndLine_ =
        label(layout_, resultPanel_, layout::kGameEndLine, QString(), layout::kSmall, true);
    gameEndLine_->hide();
    ok_[2] = button(layout_, resultPanel_, layout::kDeal, QStringLiteral("Deal"), layout::kMessage);
    connect(ok_[2], &QPushButton::clicked, this, [this] {
        table_.okClicked(2);
        refresh();
    });

    aboutText_ =
        label(layout_, client, layout::kAbout, QString::fromUtf8(texts::kAbout), layout::kMedium);
    paint(aboutText_, QColor(Qt::white));
    aboutText_->installEventFilter(this);  // a click on it hides it
    aboutText_->hide();

    cardBackPanel_ = new QGroupBox(QStringLiteral("Card Back Selection"), client);
    layout_.place(cardBackPanel_, layout::kCardBackPanel, {layout::kSmall});
    paint(cardBackPanel_, layout::kOlive);
    backGroup_ = new QButtonGroup(this);
    auto* backs = backGroup_;
    static const char* kBackCaptions[6] = {"Brown", "Car 37", "Green", "Morning", "W-Blue", "Red"};
    for (int i = 0; i < 6; ++i) {
        auto* r = option(layout_, cardBackPanel_, layout::kBackChoice[i],
                         QString::fromLatin1(kBackCaptions[i]), layout::kSmall);
        backs->addButton(r, i + 1);
        backChoices_[static_cast<std::size_t>(i)] = r;
    }
    connect(backs, &QButtonGroup::idClicked, this, [this](int id) { table_.selectCardBack(id); });
    changeButton_ =
        button(layout_, cardBackPanel_, layout::kChange, QStringLiteral("Change"), layout::kSmall);
    connect(changeButton_, &QPushButton::clicked, this, [this] {
        cardBackPanel_->hide();
        table_.changeCardBack(table_.state().CardBackSelect);
        refresh();
    });
    cardBackPanel_->hide();

    for (QPushButton* b : {startButton_, ok_[0], ok_[1], ok_[2]})
        b->setToolTip(QStringLiteral("Key Enter"));
    // The four suits and the six backs each keep one type size among them.
    layout_.fitTogether({suitOptions_[0], suitOptions_[1], suitOptions_[2], suitOptions_[3]});
    layout_.fitTogether({backChoices_[0], backChoices_[1], backChoices_[2], backChoices_[3],
                         backChoices_[4], backChoices_[5]});
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* redeal = file->addAction(QStringLiteral("Redeal"));
    redeal->setObjectName(QStringLiteral("redeal"));
    connect(redeal, &QAction::triggered, this, [this] {
        table_.redeal();
        refresh();
    });
    QAction* exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("exit"));
    connect(exit, &QAction::triggered, this, [this] {
        table_.exitCommand();
        refresh();
    });

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    QAction* showAll = options->addAction(QStringLiteral("Show All Cards"));
    showAll->setObjectName(QStringLiteral("showAllCards"));
    showAll->setCheckable(true);
    connect(showAll, &QAction::triggered, this, [this] {
        table_.showAllCards();
        refresh();
    });
    QAction* demo = options->addAction(QStringLiteral("Game Demo"));
    demo->setObjectName(QStringLiteral("gameDemo"));
    demo->setCheckable(true);
    connect(demo, &QAction::triggered, this, [this] {
        table_.gameDemo();
        refresh();
    });
    QAction* hint = options->addAction(QStringLiteral("Hint"));
    hint->setObjectName(QStringLiteral("hint"));
    hint->setToolTip(QStringLiteral("Key H"));
    connect(hint, &QAction::triggered, this, &MainWindow::showHint);
    QAction* animate = options->addAction(QStringLiteral("Animate Cards"));
    animate->setObjectName(QStringLiteral("animateCards"));
    animate->setCheckable(true);
    // As the settings keep it, set before the toggle is connected: the setting is read once
    // and not written back.
    motion_.setEnabled(view::savedAnimate(directory_.configDirectory()));
    animate->setChecked(motion_.enabled());
    connect(animate, &QAction::toggled, this, [this](bool on) {
        motion_.setEnabled(on);
        view::saveAnimate(directory_.configDirectory(), on);
    });
    QAction* design = options->addAction(QStringLiteral("Card Back Design"));
    design->setObjectName(QStringLiteral("cardBackDesign"));
    connect(design, &QAction::triggered, this, [this] {
        cardBackPanel_->show();
        cardBackPanel_->raise();
    });
    // Who plays the computer seats (and player 4 in the demo) for the rest of the run.
    QMenu* players = options->addMenu(QStringLiteral("Computer Players"));
    players->setObjectName(QStringLiteral("computerPlayers"));
    auto* playersGroup = new QActionGroup(players);
    for (const auto& [name, choice] : {std::pair{"Standard", ComputerPlayers::Standard},
                                       std::pair{"Expert", ComputerPlayers::Expert}}) {
        QAction* pick = players->addAction(QString::fromLatin1(name));
        pick->setObjectName(QStringLiteral("computerPlayers") + QString::fromLatin1(name));
        pick->setCheckable(true);
        pick->setChecked(table_.computerPlayers() == choice);
        playersGroup->addAction(pick);
        connect(pick, &QAction::triggered, this,
                [this, choice] { table_.setComputerPlayers(choice); });
    }

    buildViewMenu();

    QMenu* rules = menuBar()->addMenu(QStringLiteral("Game Rules"));
    QAction* view = rules->addAction(QStringLiteral("View Game Rules"));
    view->setObjectName(QStringLiteral("viewRules"));
    connect(view, &QAction::triggered, this, [this] { rules_->toggleRules(); });
    QAction* overview = rules->addAction(QStringLiteral("Game OverView"));
    overview->setObjectName(QStringLiteral("overview"));
    connect(overview, &QAction::triggered, this, [this] { rules_->toggleOverview(); });

    QMenu* aboutMenu = menuBar()->addMenu(QStringLiteral("About"));
    QAction* about = aboutMenu->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("about"));
    connect(about, &QAction::triggered, this, [this] {
        aboutText_->setVisible(!aboutText_->isVisible());
        aboutText_->raise();
    });
}

void MainWindow::setScale(double scale) {
    motion_.settle();
    layout_.apply(scale);
    centralWidget()->setFixedSize(layout_.px(layout::kClient).size());
    refresh();  // what the layout does not hold: raised cards, a grown result panel
}

// View: the table at 100 %, 150 % or 200 %; Ctrl++ and Ctrl+- step through them.
void MainWindow::buildViewMenu() {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    auto* levels = new QActionGroup(this);
    for (double scale : view::kScales) {
        QAction* level = view->addAction(QStringLiteral("%1 %").arg(qRound(scale * 100)));
        level->setObjectName(zoomLevelName(scale));
        level->setCheckable(true);
        level->setChecked(scale == 1.0);
        levels->addAction(level);
        connect(level, &QAction::triggered, this, [this, scale] { zoomTo(scale); });
    }
    view->addSeparator();
    QAction* larger = view->addAction(QStringLiteral("Larger"));
    larger->setObjectName(QStringLiteral("zoomIn"));
    larger->setShortcut(QKeySequence::ZoomIn);
    connect(larger, &QAction::triggered, this,
            [this] { zoomTo(view::stepScale(layout_.scale(), 1)); });
    QAction* smaller = view->addAction(QStringLiteral("Smaller"));
    smaller->setObjectName(QStringLiteral("zoomOut"));
    smaller->setShortcut(QKeySequence::ZoomOut);
    connect(smaller, &QAction::triggered, this,
            [this] { zoomTo(view::stepScale(layout_.scale(), -1)); });
}

void MainWindow::zoomTo(double scale) {
    if (showScale(scale)) view::saveScale(directory_.configDirectory(), scale);
}

bool MainWindow::showScale(double scale) {
    if (QAction* level = action(zoomLevelName(scale))) level->setChecked(true);
    if (scale == layout_.scale()) return false;
    setScale(scale);
    return true;
}

void MainWindow::chooseStartScale() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    // The title bar and borders are not known before the window is shown: allow for them.
    const QSize frame(16, menuBar()->sizeHint().height() + 40);
    const double fitting = view::largestFitting(layout::kClient.px().size(), frame,
                                                screen->availableGeometry().size());
    const double saved = view::savedScale(directory_.configDirectory());
    showScale(saved > 0.0 && saved <= fitting ? saved : fitting);
}

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }

QPushButton* MainWindow::okButton(int which) const { return ok_[static_cast<std::size_t>(which)]; }

void MainWindow::start() {
    if (table_.state().ExitRequested) return;
    directory_.openTest();
    table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                               directory_.text2().toStdString());
    table_.programStart();
    if (directory_.cardBackExists(QStringLiteral("b"))) {
        table_.showCardBacks();
    } else {
        directory_.showPrompt();
        table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                                   directory_.text2().toStdString());
        showWindowMessage(QString::fromUtf8(kDirectoryNotFound));
    }
    locationText_->setText(directory_.text2());
    refresh();
}

void MainWindow::confirmPromptLocation() {
    const bool proper = directory_.confirm(locationText_->text());
    table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                               directory_.text2().toStdString());
    locationText_->setText(directory_.text2());
    if (!proper) showWindowMessage(QString::fromUtf8(kNotProperFile));
    refresh();
}

void MainWindow::showWindowMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, gameTitle(), text, QMessageBox::Ok, this);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::refresh() {
    const TableState& s = table_.state();
    const QString dir = QString::fromStdString(s.CardsDir);
    std::array<bool, 28> wasVisible{};
    for (CardSlot* slot : slots_) {
        const PictureSlot& picture = s.Image1[slot->slot()];
        const QString name = QString::fromStdString(picture.picture.str());
        wasVisible[static_cast<std::size_t>(slot->slot() - 1)] = slot->isVisibleTo(this);
        // A hidden slot takes its picture when it is next shown: no picture is read for
        // nothing.
        if (picture.visible) slot->show(name, pictures_.picture(dir, name));
        slot->setVisible(picture.visible);
    }
    refreshMotion(wasVisible);
    for (int t = 1; t <= 2; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        showList(scoreLines_[i], s.Score[t]);
        showList(totals_[i], s.ScoreTotal[t]);
        showList(gamesWon_[i], s.GameWon[t]);
        setText(gamePoints_[i], s.GameWins[t]);
        gamePoints_[i]->setVisible(s.shown.gameWins[t]);
        setText(bidderAndTrump_[i], s.GameDetail[t]);
        setText(resultLines_[i], resultLine(s.WinnerView[t]));
    }
    for (int p = 1; p <= 4; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        setText(bids_[i], s.Bids[p]);
        const QString caption = QString::fromStdString(s.Command1[p]);
        if (playerPlates_[i]->text() != caption) {
            // "Player n" or "DEALER": each caption fitted afresh from the plates' own type.
            playerPlates_[i]->setText(caption);
            layout_.refit(playerPlates_[i]);
        }
    }
    setText(prompt_, s.PlayerFourDisplay);
    prompt_->setVisible(s.shown.prompt);
    startButton_->setVisible(s.shown.startButton);

    bidPanel_->setVisible(s.shown.bidPanel);
    choose(bidGroup_, s.Option2);
    trumpPanel_->setVisible(s.shown.trumpPanel);
    choose(suitGroup_, s.Option1);
    resultPanel_->setVisible(s.shown.resultPanel);
    choose(backGroup_, s.CardBackSelect);
    if (s.shown.trumpPanel) trumpPanel_->raise();
    if (s.shown.resultPanel) resultPanel_->raise();

    action(QStringLiteral("showAllCards"))->setChecked(s.shown.showAllCardsMark);
    action(QStringLiteral("gameDemo"))->setChecked(s.shown.gameDemoMark);

    refreshTurn();
    refreshTrickTips();
    refreshGameEnd();
    refreshLastTrick();
    showMessage(messageToShow());
    refreshSpokenNames();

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
    locationButton_->setVisible(prompt);
    locationText_->setVisible(prompt);
    if (prompt) {
        locationButton_->raise();
        locationText_->raise();
    } else if (locationText_->hasFocus()) {
        locationText_->clearFocus();  // a hidden prompt never takes the table's keys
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
    const int step = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1
                     : (key == Qt::Key_Left || key == Qt::Key_Up)  ? -1
                                                                   : 0;
    if (s.shown.bidPanel) {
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
    if (s.shown.trumpPanel) {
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
    if (key == Qt::Key_H) {
        showHint();
        return true;
    }
    if (key == Qt::Key_L) {
        showLastTrick(true);  // for as long as the key is held
        return true;
    }
    if (!enter) return false;
    if (s.shown.resultPanel) {
        table_.okClicked(2);
    } else if (s.shown.startButton) {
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

// Cards in motion, started by the change of the table just drawn: a card that has just come
// to a trick place travels there from the hand slot it left (the middle of the hand when no
// slot was hidden for it); a complete trick that the flow is about to clear gathers toward the
// winner's hand at the end of its pause. Any other change of the trick places settles what
// moves, so the cards always end where the table state has them.
void MainWindow::refreshMotion(const std::array<bool, 28>& wasVisible) {
    const TableState& s = table_.state();
    const auto was = [&wasVisible](int n) { return wasVisible[static_cast<std::size_t>(n - 1)]; };
    bool trickChanged = lastTrickShown_;
    for (int p = 1; p <= kPlayers; ++p) {
        if (was(trickSlot(p)) != s.Image1[trickSlot(p)].visible) trickChanged = true;
    }
    if (trickChanged) motion_.settle();
    if (lastTrickShown_) return;

    const auto handCentre = [this](int p) {
        return (layout_.px(layout::handSlot(p, 1)).center() +
                layout_.px(layout::handSlot(p, kHandSize)).center()) /
               2;
    };
    for (int p = 1; p <= kPlayers; ++p) {
        const int n = trickSlot(p);
        if (!s.Image1[n].visible || was(n)) continue;
        const QRect home = layout_.px(layout::kTrickSlot[p - 1]);
        QRect from;
        for (int k = 0; k < kHandSize; ++k) {
            const int h = handSlot(p, k);
            if (was(h) && !s.Image1[h].visible) from = slot(h)->geometry();
        }
        if (from.isNull()) from = home.translated(handCentre(p) - home.center());
        motion_.travel(slot(n), from, home, kTravel);
    }

    const double clearsAt = table_.trickClearsAt();
    const int winner = table_.lastTrick().winner;
    bool wholeTrick = winner != 0;
    for (int p = 1; p <= kPlayers; ++p) wholeTrick = wholeTrick && s.Image1[trickSlot(p)].visible;
    if (clearsAt > 0.0 && clearsAt != gatheredFor_ && wholeTrick) {
        gatheredFor_ = clearsAt;
        std::vector<std::pair<QWidget*, QRect>> cards;
        for (int p = 1; p <= kPlayers; ++p) {
            cards.emplace_back(slot(trickSlot(p)), layout_.px(layout::kTrickSlot[p - 1]));
        }
        const double end = clearsAt - kGatherMargin;
        motion_.gather(cards, handCentre(winner), end - kGather, end);
    }
}

// The seat to act: its name plate lit; at the person's turn the cards that may be played
// stand a little higher than the others, and a hinted card higher still.
void MainWindow::refreshTurn() {
    const int toAct = table_.seatToAct();
    for (int p = 1; p <= kPlayers; ++p) {
        QPushButton* plate = playerPlates_[static_cast<std::size_t>(p - 1)];
        const QColor team = p % 2 == 1 ? layout::kTeam1 : layout::kTeam2;
        const QColor wanted = p == toAct ? layout::kToAct : team;
        if (plate->palette().color(QPalette::Button) != wanted) paint(plate, wanted);
        plate->setAccessibleDescription(p == toAct ? QStringLiteral("to act") : QString());
    }
    const bool personsTurn = personToPlay();
    if (!personsTurn) hint_ = {};
    for (int k = 0; k < kHandSize; ++k) {
        const int n = handSlot(4, k);
        int raise = 0;
        if (n == hint_.slot) {
            raise = layout::kHintRaise;
        } else if (personsTurn && table_.personMayClick(n)) {
            raise = layout::kPlayableRaise;
        }
        layout::Twips at = layout::handSlot(4, k + 1);
        at.top -= raise;
        const QRect place = layout_.px(at);
        if (slot(n)->geometry() != place) slot(n)->setGeometry(place);
    }
}

// A card in the trick tells who played it and why.
void MainWindow::refreshTrickTips() {
    const TableState& s = table_.state();
    for (int p = 1; p <= kPlayers; ++p) {
        const int n = trickSlot(p);
        QString tip;
        if (s.Image1[n].visible) {
            const bool person = p == 4 && !s.DemoMode;
            const std::string_view reason = reasonFor(numberOf(s.PlayNumber[p]));
            tip = person || reason.empty()
                      ? QStringLiteral("Player %1").arg(p)
                      : QStringLiteral("Player %1: %2")
                            .arg(p)
                            .arg(QString::fromUtf8(reason.data(),
                                                   static_cast<qsizetype>(reason.size())));
        }
        if (slot(n)->toolTip() != tip) slot(n)->setToolTip(tip);
    }
}

// The result panel of a hand that ends a game names the winner and the final totals.
void MainWindow::refreshGameEnd() {
    const TableState& s = table_.state();
    const int winner = s.shown.resultPanel ? gameWinner(s) : 0;
    QString line;
    if (winner != 0) {
        line = QStringLiteral("Team %1 Wins the Game, %2 to %3")
                   .arg(winner)
                   .arg(numberOf(s.ScoreTotal[winner].at(0)))
                   .arg(numberOf(s.ScoreTotal[3 - winner].at(0)));
    }
    setText(gameEndLine_, line);
    gameEndLine_->setVisible(winner != 0);
    const QRect panel =
        layout_.px(winner != 0 ? layout::kGameScoreWithGameEnd : layout::kGameScore);
    if (resultPanel_->geometry() != panel) resultPanel_->setGeometry(panel);
}

// The message line: one line of text in the line's type, smaller when it would not fit.
void MainWindow::showMessage(const QString& text) {
    if (messageLine_->text() == text) return;
    messageLine_->setText(text);
    layout_.refit(messageLine_);
}

void MainWindow::showLastTrick(bool shown) {
    if (shown == lastTrickShown_) return;
    motion_.settle();
    lastTrickShown_ = shown;
    refresh();
}

// The last complete trick, while it is asked for: its cards in the trick places (and the
// winner on the message line, see messageToShow), over the table as it is; the table's own drawing
// returns when it is no longer asked for.
void MainWindow::refreshLastTrick() {
    const Flow::LastTrick& last = table_.lastTrick();
    if (!lastTrickShown_ || last.winner == 0) return;
    const QString dir = QString::fromStdString(table_.state().CardsDir);
    for (int p = 1; p <= kPlayers; ++p) {
        const QString name = QString::fromStdString(last.cards[static_cast<std::size_t>(p)].str());
        CardSlot* place = slot(trickSlot(p));
        place->show(name, pictures_.picture(dir, name));
        place->setVisible(!name.isEmpty());
        place->raise();
    }
}

// The message line's text: the last trick's winner while the last trick is on show, else the
// reason of a hint on show, else the table's own message.
QString MainWindow::messageToShow() const {
    const Flow::LastTrick& last = table_.lastTrick();
    if (lastTrickShown_ && last.winner != 0) {
        return QStringLiteral("Player %1 took the last trick").arg(last.winner);
    }
    if (!hint_.reason.isEmpty()) return hint_.reason;
    return QString::fromStdString(table_.state().GameDisplay);
}

// What a screen reader says: every card slot, the scores, the message line (announced when it
// changes).
void MainWindow::refreshSpokenNames() {
    const TableState& s = table_.state();
    const auto name = [](QWidget* widget, const QString& text) {
        if (widget->accessibleName() != text) widget->setAccessibleName(text);
    };
    for (int p = 1; p <= kPlayers; ++p) {
        int held = 0;
        for (int k = 0; k < kHandSize; ++k) {
            const int n = handSlot(p, k);
            const PictureSlot& picture = s.Image1[n];
            const QString face = spoken::card(picture.picture);
            if (picture.visible) ++held;
            if (p == 4) {
                name(slot(n), face.isEmpty()
                                  ? QStringLiteral("Your card %1, face down").arg(held)
                                  : QStringLiteral("%1, your card %2").arg(face).arg(held));
            } else {
                name(slot(n), face.isEmpty()
                                  ? QStringLiteral("Player %1's card, face down").arg(p)
                                  : QStringLiteral("Player %1's card: %2").arg(p).arg(face));
            }
        }
        const int n = trickSlot(p);
        name(slot(n), QStringLiteral("Player %1's card in the trick: %2")
                          .arg(p)
                          .arg(spoken::card(s.Image1[n].picture)));
    }
    for (int t = 1; t <= 2; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        name(scoreLines_[i], QStringLiteral("Team %1's score of each hand").arg(t));
        name(totals_[i], QStringLiteral("Team %1's total: %2")
                             .arg(t)
                             .arg(QString::fromStdString(s.ScoreTotal[t].at(0).str())));
        name(gamesWon_[i], QStringLiteral("Team %1's games won: %2")
                               .arg(t)
                               .arg(QString::fromStdString(s.GameWon[t].at(0).str())));
    }
    const QString message = messageLine_->text();
    if (messageLine_->accessibleName() != message) {
        messageLine_->setAccessibleName(message);
        if (!message.isEmpty()) {
            QAccessibleEvent alert(messageLine_, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
}

// The person is to play a card now: the seat to act, in the play, not in the demo, and the
// card not yet down (a click during the pause before the turn plays it at once).
bool MainWindow::personToPlay() const {
    const TableState& s = table_.state();
    return table_.seatToAct() == 4 && table_.inPlay() && !s.DemoMode &&
           !s.Image1[trickSlot(4)].visible;
}

// The hint: the card the computer's own card choice would play in the person's seat, raised,
// and the reason on the message line. It changes nothing the game reads.
void MainWindow::showHint() {
    if (!personToPlay()) return;
    if (table_.computerPlayers() == ComputerPlayers::Expert) {
        showExpertHint();
        return;
    }
    const Hint hint = hintForPerson(table_.state());
    if (hint.slot == 0) return;
    const std::string_view reason = reasonFor(hint.rule);
    hint_ = {hint.slot, QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()))};
    refresh();
}

// With expert computer players the hint is the expert's: its best card, and by how much it
// scores more on average than the next best.
void MainWindow::showExpertHint() {
    const expert::ExpertAdvice advice = table_.expertAdvice(4);
    if (advice.empty()) return;
    const int hinted = personsSlotOf(table_.state(), advice.best().card);
    if (hinted == 0) return;
    QString reason = QStringLiteral("Expert: your only card to play");
    if (const expert::CardMean* next = advice.secondBest()) {
        QString nextName = spoken::card(next->card);
        if (!nextName.isEmpty()) nextName[0] = nextName[0].toLower();
        reason = QStringLiteral("Expert: this card scores %1 points more on average than the %2")
                     .arg(advice.best().mean - next->mean, 0, 'f', 1)
                     .arg(nextName);
    }
    hint_ = {hinted, reason};
    refresh();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == tableArea_) {
            table_.tableAreaClicked();
            refresh();
            return true;
        }
        if (watched == aboutText_) {
            aboutText_->hide();
            return true;
        }
        if (watched == messageLine_) {
            showLastTrick(!lastTrickShown_);  // until the next press
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_L && !key->isAutoRepeat() && lastTrickShown_) {
            showLastTrick(false);
            return true;
        }
    }
    // The table's keys work wherever the focus is in this window, except while a location
    // is being typed into the prompt on show.
    if (event->type() == QEvent::KeyPress && !host_.openMessage()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typing =
            locationText_->isVisible() && (watched == locationText_ || locationText_->hasFocus());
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
