#pragma once
// A serial port's settings: the device and its line. The defaults are the scale's: COM4, 9600 baud,
// 8 data bits, no parity, one stop bit, DTR on and RTS off.

#include <QSerialPort>
#include <QString>

namespace serial {

struct PortSettings {
    QString port = QStringLiteral("COM4");
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dtr = true;
    bool rts = false;

    // From the texts the settings file keeps ("9600", "1.5", "Even", "Hardware"); a text that is no
    // known value keeps the default.
    static PortSettings fromTexts(const QString& port, const QString& baudRate, const QString& stopBits,
        const QString& dataBits, const QString& parity, const QString& flowControl);

    // "COMn" stands for the same device as the drawer's port; any other name is taken as a device path.
    QString devicePath() const;
};

} // namespace serial
