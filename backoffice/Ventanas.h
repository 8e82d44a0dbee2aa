#pragma once
// The program's window registry: one instance per form class, in the order they were created.

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace backoffice {

class Ventanas {
public:
    void registrar(const QString& clase, QObject* instancia);
    QObject* buscar(const QString& clase) const;
    template <class T>
    T* buscar(const QString& clase) const { return qobject_cast<T*>(buscar(clase)); }
    const QStringList& orden() const { return orden_; }
    void vaciar();

private:
    QStringList orden_;
    std::vector<std::pair<QString, QPointer<QObject>>> instancias_;
};

Ventanas& ventanas();

// The windows created at start-up after the data module, in their order. A window whose issue has
// not landed has no factory yet and is skipped; each factory gets the main window as parent.
using FabricaVentana = std::function<QObject*(QWidget* principal)>;
std::vector<std::pair<QString, FabricaVentana>>& ventanasDeArranque();
void setFabrica(const QString& clase, FabricaVentana fabrica); // each window's issue sets its own

class TForm2;
class Tdm;

// What a window library contributes at start-up (its factory, its buttons' actions). Each library
// registers one from a static object; the start-up runs them once the main window and dm exist.
using ModuloVentanas = std::function<void(TForm2& principal, Tdm& dm)>;
bool registrarModulo(ModuloVentanas modulo); // true, so that it can initialise a static
const std::vector<ModuloVentanas>& modulos();

// A window created each time its button is pressed: freed when it is closed.
template <class W>
W* crearAlPedir(W* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace backoffice
