/*
 * Turns the settings file's texts into typed port settings, and a port name into a device path.
 * fromTexts() starts from the struct's defaults and treats each text on its own, so one bad text
 * does not spoil the other fields; dtr and rts have no text and keep their defaults.
 */
#include "serial/PortSettings.h"

#include "device/LineDevice.h"

namespace serial {

PortSettings PortSettings::fromTexts(const QString& port, const QString& baudRate, const QString& stopBits,
    const QString& dataBits, const QString& parity, const QString& flowControl)
{
    PortSettings s;
    if (!port.trimmed().isEmpty())
        s.port = port.trimmed();
    bool ok = false;
    const int baud = baudRate.trimmed().toInt(&ok);
    if (ok && baud > 0)
        s.baudRate = baud;

    const QString stop = stopBits.trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;

    const int bits = dataBits.trimmed().toInt(&ok);
    // The enumerators have the values 5 to 8, so the range test makes the cast valid: "7" gives
    // Data7, while "9" keeps the default of eight bits.
    if (ok && bits >= 5 && bits <= 8)
        s.dataBits = QSerialPort::DataBits(bits);

    const struct {
        const char* text;
        QSerialPort::Parity value;
    } parities[] = {{"None", QSerialPort::NoParity}, {"Odd", QSerialPort::OddParity},
        {"Even", QSerialPort::EvenParity}, {"Mark", QSerialPort::MarkParity}, {"Space", QSerialPort::SpaceParity}};
    for (const auto& p : parities)
        if (parity.trimmed().compare(QLatin1String(p.text), Qt::CaseInsensitive) == 0)
            s.parity = p.value;

    const QString flow = flowControl.trimmed();
    if (flow.compare(QLatin1String("Hardware"), Qt::CaseInsensitive) == 0)
        s.flowControl = QSerialPort::HardwareControl;
    else if (flow.compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        s.flowControl = QSerialPort::SoftwareControl;
    else if (!flow.isEmpty()) // "None", and "Custom", whose own lines the file does not keep
        s.flowControl = QSerialPort::NoFlowControl;
    return s;
}

QString PortSettings::devicePath() const
{
    // port can also be set directly, without the trimming in fromTexts(), so it is trimmed here
    // too.
    return device::windowsPortDevice(port).value_or(port.trimmed());
}

} // namespace serial
