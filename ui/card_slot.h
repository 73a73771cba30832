#pragma once

#include <QPixmap>
#include <QWidget>

namespace varnel {

// One of the table's 28 picture slots: draws its picture stretched to the slot and reports
// clicks with its slot number.
class CardSlot final : public QWidget {
    Q_OBJECT
public:
    CardSlot(int slot, QWidget* parent);

    int slot() const { return slot_; }
    // Shows `picture` for the picture name `name` (the pictures always come from
    // CardPictures, which draws one for a file it cannot read).
    void show(const QString& name, const QPixmap& picture);
    const QString& pictureName() const { return name_; }
    const QPixmap& shownPicture() const { return picture_; }
    // Whether a click may play this card (the person's hand): a screen reader then offers it
    // as a button that can be pressed, otherwise as a picture.
    bool pressable() const { return slot_ >= 19 && slot_ <= 24; }
    // A card of the person's hand that may not be played now, at the person's turn: a screen
    // reader meets it as disabled, described "Cannot be played now" and `why` ("Follow hearts,
    // or play a trump") once known. A click on it still reaches the table, which refuses it.
    void setRefused(bool refused, const QString& why = {});
    bool refused() const { return refused_; }
    // The description a screen reader gives: why the card may not be played, else the slot's
    // own.
    QString refusalText() const;
    // An outline around the picture: the hinted card.
    void setOutlined(bool outlined);
    bool outlined() const { return outlined_; }

signals:
    void clicked(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int slot_;
    QString name_;
    QPixmap picture_;
    bool outlined_ = false;
    bool refused_ = false;
    QString why_;
};

}  // namespace varnel
