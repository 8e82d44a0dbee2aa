#pragma once
// What "&Aceptar" of the label window makes, without the window: the window's own article dataset
// filtered and ordered, the four outputs, and the label marks of the printed articles cleared once
// their print succeeded.

#include "DatasetRows.h"
#include "LabelMarks.h"
#include "LabelSelection.h"
#include "TQRStock0.h"
#include "TQRStock00.h"
#include "TQR_env.h"
#include "data/QueryDataset.h"
#include "device/LineDevice.h"
#include "report/Symbology.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

class QPrinter;
class QTextDocument;

namespace backoffice {

class LabelOutput : public QObject {
    Q_OBJECT
public:
    enum class Format { None = -1, Avery = 0, Roll = 1, Vouchers = 2, SheetA4 = 3 };
    struct Request {
        int filter = -1;
        QString value;
        int secondFilter = -1;
        QString secondValue;
        bool shelfLabels = false;
        Format format = Format::None;
        bool logo = false;
        report::Symbology symbology = report::Symbology::Ean13;
    };

    explicit LabelOutput(data::Session& session, QObject* parent = nullptr);
    ~LabelOutput() override;

    // Orders the dataset at once (re-read when open).
    void setOrder(int item);
    // Filters and makes the output; a message for the user when nothing could be made (nothing is
    // printed then and no mark changes). Roll labels come back through rollHtml(). Database errors
    // propagate as db::DbError.
    std::optional<QString> run(const Request& request);
    // Only the filter of run(): the dataset re-read with the request's conditions.
    std::optional<QString> filter(const Request& request);
    // The roll label of the article the dataset stands on, added by the last roll run.
    const QString& rollHtml() const { return rollHtml_; }

    // Prints the roll text through the report engine on rollPrinter(); the marks of the articles
    // shown in it are cleared when the print succeeded.
    report::Result printRoll(const QTextDocument& text);
    QPrinter& rollPrinter();
    void forgetRollArticles() { rollIds_.clear(); }
    // The label printer's cut command as one job of its own.
    static QByteArray cutCommand(); // 1B 77 0D 0A
    report::Result cutPaper(const device::DeviceTarget& target);

    data::QueryDataset& articles() { return articles_; }
    TQRStock00 QRStock00;
    TQRStock0 QRStock0;
    TQR_env QR_env;

private:
    void watch(report::Report& report);
    void select(const LabelSelection& selection);

    data::Session& session_;
    data::QueryDataset articles_;
    DatasetRows rows_;
    LabelSelection selection_;
    LabelMarks marks_;
    QHash<const report::Report*, QList<qint64>> printedIds_; // the articles of each report's last run
    QList<qint64> rollIds_;
    QString rollHtml_;
    std::unique_ptr<QPrinter> rollPrinter_;
};

} // namespace backoffice
