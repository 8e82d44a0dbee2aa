/*
 * Turns a setting into a target, which is a file, a character device or a print queue, and sends
 * bytes to it. The printer setting always yields some target, while the drawer setting goes
 * through port-name mapping and then device or folder checks, and may yield none with a reason.
 * Neither resolver opens the target; writeToDevice() later picks the writer by the target's kind.
 * Write failures come back as a Result carrying the error text.
 */
#include "device/LineDevice.h"

#include "settings/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace device {

namespace {

QString fileFor(const QString& text)
{
    // A drive path is mapped first, because on Linux Qt would take `C:\x` for a relative name and
    // put it under the install folder.
    QString path = settings::isDrivePath(text) ? settings::mapWindowsPath(text) : text;
    if (QDir::isRelativePath(path))
        path = QDir(settings::installFolder()).filePath(path);
    return QDir::cleanPath(path);
}

bool isCharDevice(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool isInside(const QString& path, const QString& folder)
{
    // The added slash keeps a sibling out: `/devices/x` starts with `/dev` but not with `/dev/`.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The folder, made real up to its deepest existing part, so that links cannot lead out of it.
QString realPath(const QString& path)
{
    QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = info.absolutePath();
    if (parent == path)
        return path;
    // With only `/a` existing, as a link to `/x`, the path `/a/b/c` recurses up to `/a` and comes
    // back as `/x/b/c`. A file yet to be created can thus be compared with a resolved folder.
    const QString realParent = realPath(parent);
    return realParent.isEmpty() ? QString() : QDir::cleanPath(realParent + QLatin1Char('/') + info.fileName());
}

report::Result writeDevice(const QString& path, const QByteArray& bytes)
{
    // Without O_CREAT a missing device node is an error rather than a new ordinary file, and
    // O_NONBLOCK keeps the open of a serial port from waiting for a carrier signal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return report::Result::failure(
            QStringLiteral("No se pudo abrir el dispositivo %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The text is taken before close(), which may change errno.
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return report::Result::failure(QStringLiteral("No se pudo escribir en el dispositivo %1: %2").arg(path, why));
        }
        done += n;
    }
    ::close(fd);
    return report::Result::success();
}

report::Result writeFile(const QString& path, const QByteArray& bytes, bool append)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate)))
        return report::Result::failure(QStringLiteral("No se pudo abrir el archivo %1: %2").arg(path, f.errorString()));
    // flush() hands Qt's buffer to the system, so a full disk can show up here while the result
    // can still report it.
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    const QString why = f.errorString();
    f.close();
    if (!ok)
        return report::Result::failure(QStringLiteral("No se pudo escribir en el archivo %1: %2").arg(path, why));
    return report::Result::success();
}

report::Result writeQueue(const QString& queue, const QByteArray& bytes)
{
    QProcess lp;
    QStringList args{QStringLiteral("-s")};
    if (!queue.isEmpty())
        args << QStringLiteral("-d") << queue;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(5000))
        return report::Result::failure(QStringLiteral("No se pudo iniciar la impresión (lp): %1").arg(lp.errorString()));
    lp.write(bytes);
    // lp reads its job from standard input until end of file; without this close it would keep
    // waiting and the 30-second limit below would run out.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return report::Result::failure(QStringLiteral("La cola de impresión %1 no aceptó el trabajo: %2")
                                           .arg(queue.isEmpty() ? QStringLiteral("predeterminada") : queue, why));
    }
    return report::Result::success();
}

} // namespace

QString defaultLineFile()
{
    return QDir(settings::installFolder()).filePath(QStringLiteral("ticket-no-fiscal.txt"));
}

DeviceTarget lineDeviceTarget(const QString& setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return {DeviceTarget::Kind::File, defaultLineFile()};
    if (text.compare(QLatin1String("lp"), Qt::CaseInsensitive) == 0)
        return {DeviceTarget::Kind::Queue, QString()};
    // `lp:` with nothing after it gives an empty name, hence the default queue; `lp: caja` gives
    // `caja`.
    if (text.startsWith(QLatin1String("lp:"), Qt::CaseInsensitive))
        return {DeviceTarget::Kind::Queue, text.mid(3).trimmed()};
    if (text.startsWith(QLatin1String("/dev/")))
        return {DeviceTarget::Kind::Device, text};
    return {DeviceTarget::Kind::File, fileFor(text)};
}

std::optional<QString> windowsPortDevice(const QString& name, QString* error)
{
    static const QRegularExpression port(QStringLiteral("^(COM|LPT)([1-9][0-9]?):?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = port.match(name.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(2).toInt();
    const bool serial = m.captured(1).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0;
    // LPT10 to LPT99 match the pattern but are refused with a reason, whereas COM0 or COM100 do
    // not match at all and leave `error` untouched, so the caller can try other readings.
    if (!serial && n > 9) {
        if (error)
            *error = QStringLiteral("Puerto paralelo inexistente.");
        return std::nullopt;
    }
    // Windows counts these ports from 1 and Linux from 0, so COM10 becomes /dev/ttyS9.
    return (serial ? QStringLiteral("/dev/ttyS%1") : QStringLiteral("/dev/lp%1")).arg(n - 1);
}

std::optional<DeviceTarget> drawerDeviceTarget(const QString& pcom, QString* error)
{
    auto refuse = [&](const QString& why) -> std::optional<DeviceTarget> {
        if (error)
            *error = QStringLiteral("El dispositivo del cajón de dinero no es válido: \"%1\". %2").arg(pcom, why);
        return std::nullopt;
    };
    const QString text = pcom.trimmed();
    if (text.isEmpty())
        return refuse(QStringLiteral("No se indicó ningún dispositivo."));

    QString device;
    QString why;
    // An empty `why` tells text that is no port name, which goes on to the later checks, from an
    // impossible port, which ends here.
    if (const auto port = windowsPortDevice(text, &why))
        device = *port;
    else if (!why.isEmpty())
        return refuse(why);
    else if (text.startsWith(QLatin1String("/dev/")))
        device = text;
    if (!device.isEmpty()) {
        // canonicalFilePath() is empty for a path that does not exist and otherwise follows links,
        // so a link under /dev/ is judged by where it ends.
        const QString real = QFileInfo(device).canonicalFilePath();
        if (real.isEmpty())
            return refuse(QStringLiteral("El dispositivo %1 no existe.").arg(device));
        if (!isInside(real, QStringLiteral("/dev")) || !isCharDevice(real))
            return refuse(QStringLiteral("%1 no es un puerto ni una impresora.").arg(device));
        return DeviceTarget{DeviceTarget::Kind::Device, device};
    }

    // Both sides are resolved, so a drives folder that is itself a link still matches the files
    // under it. isInside() accepts equality, hence the separate test against the folder itself.
    const QString root = realPath(QDir::cleanPath(settings::drivesRoot()));
    const QString file = realPath(fileFor(text));
    if (root.isEmpty() || file.isEmpty() || !isInside(file, root) || file == root)
        return refuse(QStringLiteral("Sólo se admite un puerto o un archivo dentro de %1.").arg(settings::drivesRoot()));
    if (QFileInfo(file).isDir())
        return refuse(QStringLiteral("Es una carpeta."));
    return DeviceTarget{DeviceTarget::Kind::File, file};
}

report::Result writeToDevice(const DeviceTarget& target, const QByteArray& bytes, bool append)
{
    switch (target.kind) {
    case DeviceTarget::Kind::Device: return writeDevice(target.path, bytes);
    case DeviceTarget::Kind::Queue: return writeQueue(target.path, bytes);
    case DeviceTarget::Kind::File: break;
    }
    return writeFile(target.path, bytes, append);
}

} // namespace device
