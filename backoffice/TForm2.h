#pragma once
// The back office's main window: a page control of buttons that open the other windows, a date label,
// the distributor's picture and the menu "Ayuda". A button opens its window once an action is set for
// it; until then it stays disabled. Deposit mode disables its list of buttons and refuses their actions.

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTabWidget;
class QAction;

namespace backoffice {

class Tdm;

class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Controls.
    QTabWidget* Pagina = nullptr;
    QLabel* LabFecha = nullptr;
    QLabel* Logo_distribuidor = nullptr;
    QAction* ManualDeUsuario = nullptr;
    QAction* Version = nullptr;
    QAction* Salir = nullptr;

    // The button with this caption on this page ("&Rubros" is on two pages).
    QPushButton* button(const QString& page, const QString& caption) const;
    QList<QPushButton*> buttons() const;

    // What a button opens; set by each window as it lands. A restricted action also checks deposit mode.
    void setAction(const QString& page, const QString& caption, std::function<void()> action);

    void ModoDeposito();
    // Called after the login: opens the first page and the tables (the caller re-opens them).
    void showFirstPage();

    void setDataModule(Tdm* dm) { dm_ = dm; }
    // Opens a file with the desktop's program; tests replace it. Returns false when nothing opened it.
    void setFileOpener(std::function<bool(const QString&)> opener) { open_ = std::move(opener); }

    // For the purchase-invoice window: the article-number column (10) of that row is not empty.
    static bool FilaConArticulo(const QAbstractItemModel& lines, int row);

    void updateDate();

    // "&Stock Actual" before its preview: the tables re-opened and the data module's article report
    // query set to the articles in stock by code. Returns the report's title.
    QString prepareStockList();

private:
    struct ButtonEntry {
        QPushButton* button;
        bool restricted; // disabled in deposit mode
        std::function<void()> action;
    };
    QString buttonKey(const QString& page, const QString& caption) const { return page + u'|' + caption; }
    void build();
    void addPage(const QString& page, const QStringList& captions, const QStringList& restricted,
                       const QStringList& hidden = {});
    void updateButton(ButtonEntry& b);
    void press(const QString& key);
    void openHelp(const QString& windowsPath);
    void showAbout();
    void quit();

    QHash<QString, ButtonEntry> buttons_;
    QList<QString> order_;
    Tdm* dm_ = nullptr;
    std::function<bool(const QString&)> open_;
};

} // namespace backoffice
