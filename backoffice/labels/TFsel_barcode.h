#pragma once
// "Opciones de impresión": selects and orders the articles and prints barcode labels, shelf labels
// ("AVERY", roll or A4 sheet) or bottle vouchers. What it makes is done by LabelOutput.

#include "LabelOutput.h"
#include "device/LineDevice.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace backoffice {

class Tdm;

class TFsel_barcode : public QWidget {
    Q_OBJECT
public:
    explicit TFsel_barcode(Tdm& dm, QWidget* parent = nullptr);

    QComboBox* ComboOrden = nullptr;   // "&ORDENAR ARTICULOS POR"
    QComboBox* ComboFiltro = nullptr;  // "&FILTRO"
    QLineEdit* EditValor = nullptr;    // "&VALOR"
    QComboBox* ComboFiltro2 = nullptr; // "&FILTRO 2"
    QLineEdit* EditValor2 = nullptr;   // "&VALOR 2"
    QLabel* LabelFormatoFecha = nullptr;
    QLabel* LabelFecha = nullptr;
    QComboBox* ComboTipo = nullptr;    // "&TIPO DE CODIGO"
    QLineEdit* EditEjemplo = nullptr;  // "Te&xto de Ejemplo: "
    QLabel* ImagenEjemplo = nullptr;   // the sample barcode
    QCheckBox* CheckGondolas = nullptr;
    QGroupBox* GrupoFormato = nullptr; // "Formato de salida: "
    std::array<QRadioButton*, 4> Formato{};
    std::array<QLabel*, 4> ImagenFormato{};
    QCheckBox* CheckLogo = nullptr;
    QLabel* LabelRutaLogo = nullptr;
    QPushButton* BotonAceptar = nullptr;
    QPushButton* BotonCerrar = nullptr;
    QTextEdit* MemoEtiqueta = nullptr;
    QPushButton* BotonImprimirEtiqueta = nullptr;
    QPushButton* BotonCortarPapel = nullptr;

    LabelOutput& output() { return output_; }
    // Where "Cortar &Papel" sends its job: the default print queue.
    device::DeviceTarget destinoCorte{device::DeviceTarget::Kind::Queue, QString()};

    // The symbology of the sample and of the barcode labels.
    report::Symbology symbology() const;
    bool sampleShowsBars() const { return sampleBars_; }

    void printChosen();
    void printLabel();
    void cutPaper();

private:
    void buildControls();
    void redrawSample();
    void shelfLabelsToggled();
    void formatChanged(int format);
    void showFormat(int format); // -1: none
    int chosenFormat() const;

    Tdm& dm_;
    LabelOutput output_;
    bool sampleBars_ = false;
};

} // namespace backoffice
