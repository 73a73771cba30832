#pragma once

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

}  // namespace varnel
