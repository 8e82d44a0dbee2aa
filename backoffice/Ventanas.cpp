/*
 * Keeps three process-wide lists: the live windows by class name, the start-up windows with their
 * factories, and the start-up callbacks of the window libraries. Each is a function-local static
 * built on first use, so a static object in another source file can register during program
 * initialisation whatever the order. Lookups compare the class name exactly.
 */
#include "Ventanas.h"

namespace backoffice {

Ventanas& ventanas()
{
    static Ventanas registry;
    return registry;
}

void Ventanas::registrar(const QString& clase, QObject* instancia)
{
    orden_ << clase;
    instancias_.emplace_back(clase, instancia);
}

// Returns the first entry with that name. The result is null for an unknown name and also for a
// window already destroyed, because the QPointer clears itself.
QObject* Ventanas::buscar(const QString& clase) const
{
    for (const auto& [name, object] : instancias_)
        if (name == clase)
            return object.data();
    return nullptr;
}

// Forgets the entries without deleting the windows, which the registry does not own.
void Ventanas::vaciar()
{
    orden_.clear();
    instancias_.clear();
}

std::vector<std::pair<QString, FabricaVentana>>& ventanasDeArranque()
{
    // Windows bound to another window's dataset come after that window.
    static std::vector<std::pair<QString, FabricaVentana>> list = [] {
        // Each name starts with an empty factory to fix its place in the order; setFabrica() fills
        // it in later.
        std::vector<std::pair<QString, FabricaVentana>> v;
        for (const char* name : {"TFconfirm", "TFprov", "TFACLI", "TFabout", "TQRStock", "TFdi", "TFrubros",
                 "TFcompara", "TFrepPresup", "TFseorden", "TFseorden1", "TFsp", "TFmarcas", "TQRproveedor",
                 "TQRRubros", "TFSUBrubros1", "TFSUBrubros2", "TFresumen", "TFexp_imp", "TWArticulos", "TPPro",
                 "TQRStock1", "TFrepPAGOS", "TFsel_listas", "TFEstad", "TFreporden", "TFsinfinder",
                 "TFsel_listas_catalogo", "TFsel_barcode", "TQRStock00", "TFiltro", "TFctacte", "TrepMARCADOS",
                 "TFSPROV", "TFselecProv", "TFcomision", "TQRcomi", "TFsinfinder1", "TFSFALTAN", "TQRSTOCK2",
                 "TFestxart", "TFzona", "TVtadiaria", "TQRStock3", "TFCOMBO", "TFbuscar", "TFofer", "TQROfer1",
                 "TQROfer_media", "TQRinfocli", "TFkardex", "TFormapago", "TQRKardex", "TQRrollos", "TFinfocli",
                 "TFinfoprov", "TQRinfoprov", "TQR_env", "TQRStock0", "TFpagoscc", "TFpartidas", "TFIVAIB",
                 "TFgrupo", "TFgrilla", "TFIngPago", "TCargaRap", "TFnuevoart", "TFpremios", "TFPRESUPU"})
            v.emplace_back(QString::fromLatin1(name), FabricaVentana{});
        return v;
    }();
    return list;
}

namespace {
std::vector<ModuloVentanas>& listaModulos()
{
    static std::vector<ModuloVentanas> list;
    return list;
}
} // namespace

bool registrarModulo(ModuloVentanas modulo)
{
    listaModulos().push_back(std::move(modulo));
    return true;
}

const std::vector<ModuloVentanas>& modulos()
{
    return listaModulos();
}

// A name outside the start-up list is ignored. Names there must stay unique, since the factory is
// moved into the first match.
void setFabrica(const QString& clase, FabricaVentana fabrica)
{
    for (auto& [name, factory] : ventanasDeArranque())
        if (name == clase)
            factory = std::move(fabrica);
}

} // namespace backoffice
