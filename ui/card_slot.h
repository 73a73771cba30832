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
    // Shows `picture`; a null picture (one that failed to load) leaves the slot as it was.
    void show(const QString& name, const QPixmap& picture);
    const QString& pictureName() const { return name_; }
    const QPixmap& shownPicture() const { return picture_; }

signals:
    void clicked(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int slot_;
    QString name_;
    QPixmap picture_;
};

}  // namespace varnel
