#pragma once
// The data module `dm`: the back office's one connection and transaction, its shared datasets with
// their orders, links, computed fields and row events, and the commit style every window follows.

#include "connection/HostDatabase.h"
#include "connection/StartupOpen.h"
#include "data/DataSource.h"
#include "data/QueryDataset.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace connection {
class TIBDatabaseEditForm;
}

namespace backoffice {

class Tdm : public QObject {
    Q_OBJECT
public:
    // The host connection is the program's `DB`; the dialog must already hold its stored settings.
    Tdm(connection::HostDatabase& host, connection::TIBDatabaseEditForm& dialog, QObject* parent = nullptr);
    ~Tdm() override;

    // Creation's open: the dialog's path, else the local file; Failed ends the program.
    connection::StartupResult connectAtStartup(QWidget* messagesParent);

    connection::HostDatabase& DB;
    connection::TIBDatabaseEditForm& connectionDialog;
    data::Session& session() { return session_; }

    // Commit style.
    void startIfInactive();            // start Tran when it is not active
    void commitRetaining();              // durable at once, everything stays open and positioned
    void commitAndReopen();               // hard commit, new start, AbrirTablas (after hand-written writes)
    void commitOnExit();                  // "&Salir": commits whatever is pending
    void AbrirTablas();

    // The tables of other windows that AbrirTablas re-opens too, in its order.
    enum class WindowTable { Zones, Groups, Articles };
    void setWindowTable(WindowTable which, data::Dataset* dataset);
    data::Dataset* windowTable(WindowTable which) const; // null until that window set it

    // Shared datasets.
    data::TableDataset* Fac;
    data::TableDataset* Det;
    data::QueryDataset* QArt;
    data::TableDataset* IBcajero;
    data::QueryDataset* IBQFac;
    data::QueryDataset* IBQDet;
    data::TableDataset* IBprov;
    data::QueryDataset* IBQcompras;
    data::QueryDataset* IBQDetcompras;
    data::QueryDataset* IBQAREP;
    data::QueryDataset* IBQclientes;
    data::TableDataset* IBTrubros;
    data::TableDataset* IBTrefa;
    data::QueryDataset* IBQrub;
    data::QueryDataset* IBQPRO;
    data::TableDataset* IBTAC_ART;
    data::TableDataset* CLI;
    data::TableDataset* Tmarcas;
    data::TableDataset* IBTEmpre;
    data::TableDataset* IBOcompras;
    data::TableDataset* IBDetOcompras;
    data::QueryDataset* IBQOcompras;
    data::QueryDataset* IBQDetOcompras;
    data::TableDataset* TMINIFAC;
    data::TableDataset* TMINIDET;
    data::QueryDataset* Qmfac;
    data::QueryDataset* qmdet;
    data::TableDataset* IBTSUBR1;
    data::TableDataset* IBTSUBR2;
    data::TableDataset* TCTACTE;
    data::TableDataset* TCTACTEDet;
    data::QueryDataset* ibqarep2;
    data::TableDataset* tzona;
    data::TableDataset* Tcombos;
    data::TableDataset* TFAC_TRANSFER;
    data::TableDataset* TDET_TRANSFER;
    data::TableDataset* IBpartidas;
    data::TableDataset* tpremios;

    // Their data sources.
    data::DataSource* CliDS;
    data::DataSource* DScajeros;
    data::DataSource* DSempre;
    data::DataSource* DSprov;
    data::DataSource* DTART;
    data::DataSource* Datarub;
    data::DataSource* DSQRub;
    data::DataSource* Dsmarcas;
    data::DataSource* DataSR1;
    data::DataSource* DataSR2;
    data::DataSource* dscc;
    data::DataSource* DSDETcc;
    data::DataSource* dspremios;
    data::DataSource* dataSource(const data::Dataset* dataset) const; // any dataset's own source

    static const QStringList& tableOpenOrder(); // the names AbrirTablas opens, in order

signals:
    void customerPosted(qint64 id); // the customers window's number label shows it
    void articleScrolled();          // after every scroll of QArt (price comparison)

private:
    data::TableDataset* addTable(const QString& name, const QString& table, const QString& order = QString());
    data::QueryDataset* addQuery(const QString& name, const QStringList& sql);
    void connectRowEvents();

    data::Session session_;
    QHash<const data::Dataset*, data::DataSource*> sources_;
    QHash<QString, data::Dataset*> byName_;
    QPointer<data::Dataset> zones_, groups_, articles_;
};

// The program's one data module.
Tdm* dm();
void setDm(Tdm* module);

} // namespace backoffice
