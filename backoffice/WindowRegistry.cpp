#include "WindowRegistry.h"

namespace backoffice {

WindowRegistry& windows()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString& windowClass, QObject* object)
{
    order_ << windowClass;
    instances_.emplace_back(windowClass, object);
}

QObject* WindowRegistry::find(const QString& windowClass) const
{
    for (const auto& [name, object] : instances_)
        if (name == windowClass)
            return object.data();
    return nullptr;
}

void WindowRegistry::clear()
{
    order_.clear();
    instances_.clear();
}

std::vector<std::pair<QString, WindowFactory>>& startupWindows()
{
    // Windows bound to another window's dataset come after that window.
    static std::vector<std::pair<QString, WindowFactory>> list = [] {
        std::vector<std::pair<QString, WindowFactory>> v;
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
            v.emplace_back(QString::fromLatin1(name), WindowFactory{});
        return v;
    }();
    return list;
}

namespace {
std::vector<WindowModule>& moduleList()
{
    static std::vector<WindowModule> list;
    return list;
}
} // namespace

bool registerModule(WindowModule module)
{
    moduleList().push_back(std::move(module));
    return true;
}

const std::vector<WindowModule>& modules()
{
    return moduleList();
}

void setFactory(const QString& windowClass, WindowFactory factory)
{
    for (auto& [name, slot] : startupWindows())
        if (name == windowClass)
            slot = std::move(factory);
}

} // namespace backoffice
