#pragma once
// A picture box for a blob field: shows the picture scaled to the box and asks for a paste (Ctrl+V or
// its menu); the field links decide whether the row takes it.

#include <QImage>
#include <QLabel>

namespace data {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const QImage& image);
    const QImage& picture() const { return picture_; }

signals:
    void pasteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paint();
    QImage picture_;
};

} // namespace data
