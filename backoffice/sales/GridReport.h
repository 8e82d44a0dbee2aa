#pragma once
// A data grid as a report: its shown columns with their captions and shown texts, one line per row.

#include "GridPrintSettings.h"
#include "report/Report.h"

namespace data {
class DataGrid;
}

namespace backoffice {

class GridReport : public report::Report {
    Q_OBJECT
public:
    GridReport(const data::DataGrid& grid, const GridPrintSettings& settings, QObject* parent = nullptr);

private:
    report::MemoryDataSource rows_;
};

} // namespace backoffice
