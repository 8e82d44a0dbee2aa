/*
 * Opens the scale's port, sends bytes to it and passes on what comes in. open() closes the port
 * first, so a failed call leaves it closed even if it was open before.
 */
#include "serial/ScalePort.h"

namespace serial {

ScalePort::ScalePort(QObject* parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        // Bytes are passed on as they arrive; one message from the scale may come in several
        // pieces, which the listener has to join.
        const QByteArray bytes = port_.readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    });
}

ScalePort::~ScalePort() { close(); }

bool ScalePort::open(const PortSettings& s, QString* error)
{
    close();
    const QString device = s.devicePath();
    port_.setPortName(device);
    auto fail = [&](const QString& why) {
        // The caller read the reason before close(), which resets the port's error string.
        if (error)
            *error = QStringLiteral("No se pudo abrir el puerto de la balanza %1 (%2): %3").arg(s.port, device, why);
        port_.close();
        return false;
    };
    if (!port_.open(QIODevice::ReadWrite))
        return fail(port_.errorString());
    if (!port_.setBaudRate(s.baudRate) || !port_.setDataBits(s.dataBits) || !port_.setParity(s.parity)
        || !port_.setStopBits(s.stopBits) || !port_.setFlowControl(s.flowControl))
        return fail(port_.errorString());
    // Only where the device has the modem lines (a pseudo-terminal or some adapters have none); RTS
    // belongs to the hardware handshake when that is on.
    port_.setDataTerminalReady(s.dtr);
    if (s.flowControl != QSerialPort::HardwareControl)
        port_.setRequestToSend(s.rts);
    // The results of the modem-line calls are not checked; an error they left is cleared so that
    // it does not show up in a later message.
    port_.clearError();
    return true;
}

void ScalePort::close()
{
    if (port_.isOpen())
        port_.close();
}

bool ScalePort::write(const QByteArray& bytes, QString* error)
{
    // QSerialPort buffers the bytes: true means it accepted them, not that they have left the
    // port.
    if (!port_.isOpen() || port_.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("No se pudo enviar el pedido a la balanza: %1").arg(port_.errorString());
        return false;
    }
    return true;
}

} // namespace serial
