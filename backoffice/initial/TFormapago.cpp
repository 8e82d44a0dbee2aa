/*
 * Edits the FORMADEPAGO rows one at a time through a dataset the window owns. A data source joins
 * that dataset to the navigator and to the field links, which tie each control to one column.
 * Handlers on the dataset remember a row's number when an edit starts and hand posts and deletes
 * to PaymentMeansRules. The constructor only wires this up; the table is opened when the window is
 * shown, and the destructor takes the chain apart from the controls' end back to the dataset.
 */
#include "TFormapago.h"

#include "ErrorDictionary.h"
#include "PaymentMeansRules.h"
#include "Tdm.h"
#include "data/FieldLinks.h"
#include "data/Navigator.h"
#include "data/PictureBox.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFormapago::TFormapago(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Formapago"));
    setWindowTitle(QStringLiteral("Medios de pago"));
    tmedios = new data::TableDataset(dm.session(), QStringLiteral("tmedios"), QStringLiteral("FORMADEPAGO"), this);
    tmedios->setIndexFieldNames(QStringLiteral("ID"));
    // The number has to be taken before the edit, because by the time of the post the row already
    // holds the new one. If row 2 is renumbered 7, beforePost gets a row whose ID is 7 together
    // with the previous number 2, and can refuse the change.
    tmedios->on(data::DatasetEvent::BeforeEdit, [this](data::Dataset& d) { previousNumber_ = d.value(QStringLiteral("ID")); });
    // Clears what an earlier edit left behind; otherwise a new row would be judged as a
    // renumbering of that row.
    tmedios->on(data::DatasetEvent::NewRecord, [this](data::Dataset&) { previousNumber_ = QVariant(); });
    tmedios->on(data::DatasetEvent::BeforePost, [this](data::Dataset& d) { PaymentMeansRules::beforePost(d, previousNumber_); });
    tmedios->on(data::DatasetEvent::BeforeDelete, [](data::Dataset& d) { PaymentMeansRules::beforeDelete(d); });

    auto* layout = new QVBoxLayout(this);
    dsmedios = new data::DataSource(tmedios, this);
    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dsmedios);
    DBNavigator1->setConfirmDelete([this] {
        // The tills' rows are refused before the question.
        if (PaymentMeansRules::isFixed(tmedios->value(QStringLiteral("ID")))) {
            // Run here only for its error, which guarded reports; returning false then ends the
            // delete without asking. The dataset's own BeforeDelete handler still covers deletes
            // that don't come through this navigator.
            guarded(this, [this] { PaymentMeansRules::beforeDelete(*tmedios); });
            return false;
        }
        return ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?"));
    });
    layout->addWidget(DBNavigator1);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    DBEdit1 = new QLineEdit(this);
    // Limits typing to whole numbers from 0 to 999999; an empty edit is still possible, so the
    // required number is checked at the post.
    DBEdit1->setValidator(new QIntValidator(0, 999999, DBEdit1));
    form->addRow(QStringLiteral("Nº de Medio"), DBEdit1);
    DBEdit2 = new QLineEdit(this);
    form->addRow(QStringLiteral("Descripción"), DBEdit2);
    DBCheckBox1 = new QCheckBox(QStringLiteral("&Aplicar recargo"), this);
    form->addRow(DBCheckBox1);
    auto* surcharge = new QHBoxLayout;
    DBEdit3 = new QLineEdit(this);
    // Room for the largest percentage; the note wraps rather than squeezing it.
    DBEdit3->setMinimumWidth(DBEdit3->fontMetrics().horizontalAdvance(QStringLiteral("000.00")) + 16);
    surcharge->addWidget(DBEdit3);
    auto* note = new QLabel(QStringLiteral("Aplicable sobre documentos fiscales con impresoras Ostrak y compatibles."), this);
    note->setWordWrap(true);
    surcharge->addWidget(note, 1);
    form->addRow(QStringLiteral("%"), surcharge);
    DBImage1 = new data::PictureBox(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    form->addRow(DBImage1);
    form->addRow(new QLabel(QStringLiteral("Coloque el registro en modo de edición, y pegue la imágen desde el portapapeles."), this));
    layout->addStretch(1); // spare height below the fields, the navigator stays on top
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    links_ = new data::FieldLinks(dsmedios, this);
    links_->link(DBEdit1, QStringLiteral("ID"), data::FieldKind::WholeNumber, QStringLiteral("Nº de Medio"));
    links_->link(DBEdit2, QStringLiteral("NOMBRE"), data::FieldKind::UpperCase, QStringLiteral("Descripción"));
    links_->link(DBCheckBox1, QStringLiteral("RECARGO"));
    links_->link(DBEdit3, QStringLiteral("POR_RECARGO"), data::FieldKind::Number, QStringLiteral("%"));
    links_->link(DBImage1, QStringLiteral("IMAGEN"));
    resize(560, 480);
}

TFormapago::~TFormapago()
{
    // Users go before what they use: links and navigator, then the data source, then the dataset.
    // Left to the parent, children would be deleted in creation order, dataset first, and after
    // previousNumber_ is gone.
    delete links_;
    links_ = nullptr;
    delete DBNavigator1;
    DBNavigator1 = nullptr;
    delete dsmedios;
    dsmedios = nullptr;
    delete tmedios; // before the session it is bound to
    tmedios = nullptr;
}

void TFormapago::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An exception must not escape a Qt event handler, so a failed open goes through guarded.
    guarded(this, [this] { tmedios->open(); });
}

} // namespace backoffice
