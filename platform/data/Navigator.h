#pragma once
// The row buttons of a data source: first, prior, next, last, insert, delete, edit, post, cancel,
// refresh. Each is enabled when its action makes sense in the dataset's state. Errors of an action
// reach the application's error handler.

#include "data/DataSource.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace data {

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, Count };

    explicit Navigator(QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    QToolButton* button(Button which) const { return buttons_[which]; }
    void setVisibleButtons(const QVector<Button>& visible);
    // A program without an application-wide catch (the till) has each action's refusal reported here,
    // through the error handler, instead of thrown out of the click.
    void setReportErrors(bool report) { reportErrors_ = report; }
    // Asked before a delete; none set: delete at once.
    void setConfirmDelete(std::function<bool()> confirm) { confirmDelete_ = std::move(confirm); }

private:
    void run(Button which);
    void updateButtons();

    QPointer<DataSource> source_;
    QToolButton* buttons_[Count] = {};
    std::function<bool()> confirmDelete_;
    bool reportErrors_ = false;
};

} // namespace data
