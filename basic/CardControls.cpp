/*
 * Builds the controls that card windows have in common and ties them to a data source. The caller
 * makes the card first, then passes it to addListPage with the tab widget, and may give the
 * returned grid to keepFieldWidths, which needs the data source already set.
 */
#include "CardControls.h"

#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "schema/ValueCodes.h"

#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace basic {

namespace {

template <std::size_t N>
QComboBox* codedCombo(QWidget* parent, const char* const (&items)[N])
{
    auto* combo = new QComboBox(parent);
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    // Adding items selects the first one; -1 leaves the combo blank until a value is shown or
    // chosen.
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace

QComboBox* documentTypeCombo(QWidget* parent)
{
    return codedCombo(parent, codes::documentType::Items);
}

QComboBox* vatConditionCombo(QWidget* parent)
{
    return codedCombo(parent, codes::vatCondition::Items);
}

data::DataGrid* addListPage(QTabWidget* pages, QWidget* card, data::DataSource* source,
                            std::vector<data::GridColumn> columns)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("Lista"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new data::DataGrid(page);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setDataSource(source);
    grid->setColumns(std::move(columns));
    layout->addWidget(grid);
    pages->addTab(page, QStringLiteral("Lista"));
    QObject::connect(grid, &QAbstractItemView::doubleClicked, pages, [pages, card] { pages->setCurrentWidget(card); });
    return grid;
}

void keepFieldWidths(data::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths)
{
    // Copied because the initializer list's array ends with the call, while the lambda runs at
    // later resets.
    const std::vector<std::pair<const char*, int>> kept(widths);
    auto apply = [grid, kept] {
        for (const auto& [field, width] : kept) {
            // A field the source does not have gives a negative column and is passed over.
            const int column = grid->dataSource()->fieldColumn(QString::fromLatin1(field));
            if (column >= 0)
                grid->setColumnWidth(column, width);
        }
    };
    QObject::connect(grid->dataSource(), &QAbstractItemModel::modelReset, grid, apply);
    // Covers a source whose fields were read before this call.
    apply();
}

void linkTexts(data::FieldLinks& links, std::initializer_list<std::pair<QLineEdit*, const char*>> fields)
{
    for (const auto& [edit, field] : fields)
        links.link(edit, QString::fromLatin1(field));
}

} // namespace basic
