#pragma once
// A picture box bound to a blob column: shows the stored picture and takes one pasted from the
// clipboard (Ctrl+V or its menu) while its row is being edited.

#include <QLabel>

namespace backoffice {

class CajaImagen : public QLabel {
    Q_OBJECT
public:
    explicit CajaImagen(QWidget* parent = nullptr);
    void setImagen(const QImage& image);
    const QImage& imagen() const { return imagen_; }

signals:
    void pegar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pintar();
    QImage imagen_;
};

} // namespace backoffice
