// Qt's standard buttons in Spanish once the programs' start-up installed Qt's own translations.
#include "ui/DialogService.h"
#include "ui/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

namespace {

// Removes the '&' mnemonic marks from a copy of the caption, since translations may place them on
// different letters. A missing button gives "(none)", which fails the comparison instead of
// dereferencing null.
QString plain(const QAbstractButton* b)
{
    return b ? b->text().remove(QLatin1Char('&')) : QStringLiteral("(none)");
}

TEST(QtTranslationsTest, StandardButtonsOfMessageBoxesAndDialogsReadSpanish)
{
    QTranslator* translator = ui::installQtTranslations();
    ASSERT_NE(translator, nullptr) << "Qt's Spanish translations are not installed";
    EXPECT_EQ(ui::installQtTranslations(), translator); // once per program

    // A question through the programs' own dialog service.
    QStringList seen;
    // confirm() blocks while its message box is open, so the answer has to be queued first. The
    // timer fires inside the box's own event loop, reads both captions and clicks No, which closes
    // the box and makes confirm() return false.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen << plain(box->button(QMessageBox::Yes)) << plain(box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(ui::WidgetDialogService().confirm(nullptr, QStringLiteral("¿Borrar el registro?")));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Sí"), QStringLiteral("No")}));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(plain(buttons.button(QDialogButtonBox::Ok)), QStringLiteral("Aceptar"));
    EXPECT_EQ(plain(buttons.button(QDialogButtonBox::Cancel)), QStringLiteral("Cancelar"));
    EXPECT_EQ(plain(buttons.button(QDialogButtonBox::Close)), QStringLiteral("Cerrar"));

    // The translator is taken out of the application and deleted, so tests that follow in the same
    // process do not inherit Spanish captions.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
