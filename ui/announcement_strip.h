#pragma once

#include <QFrame>
#include <QLabel>

namespace varnel {

class Placements;

// A line of news over the table, in place of a message box: shown without taking the focus or
// the clicks (a click or key goes on to what lies under it), in the message line's type,
// smaller when a long line would not fit. It knows nothing of the game: whoever shows a text
// decides how long it stays.
class AnnouncementStrip final : public QLabel {
    Q_OBJECT
public:
    AnnouncementStrip(Placements& layout, QWidget* parent);

    // Shows `text` above everything else in the parent; replaces a text on show.
    void announce(const QString& text);
    // Takes the text away.
    void withdraw();
    bool announcing() const { return !isHidden(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Placements& layout_;
};

// The end of a game in the words of the result panel's line, "Team 1 Wins the Game, 12 to 7":
// the headline "Team 1 Wins the Game" and the final score "12 to 7" (empty when the line
// names none).
struct GameEndWords {
    QString headline;
    QString score;
};
GameEndWords gameEndWords(const QString& line);

// The end of a game as an event on the table: a band across the table above the result panel,
// the winner in large type and the final score larger still. It follows the result panel's
// game-end line, which stays as it is: the band is on show exactly while the line is, in the
// line's words, and never takes the focus or a click.
class GameEndBand final : public QFrame {
    Q_OBJECT
public:
    GameEndBand(Placements& layout, QWidget* parent);

    // Shows the band whenever `line` comes on show, in its words; hides it with the line.
    void follow(QLabel* line);
    QLabel* headline() const { return headline_; }
    QLabel* score() const { return score_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFor(const QString& line);

    Placements& layout_;
    QLabel* line_ = nullptr;
    QLabel* headline_;
    QLabel* score_;
};

}  // namespace varnel
