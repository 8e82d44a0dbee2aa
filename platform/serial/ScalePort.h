#pragma once
// The scale's serial port. What the scale sends arrives through the port's own events on the thread
// that owns this object (the user-interface thread), so whoever listens to `received` may touch widgets.

#include "serial/PortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace serial {

class ScalePort : public QObject {
    Q_OBJECT
public:
    explicit ScalePort(QObject* parent = nullptr);
    ~ScalePort() override;

    bool isOpen() const { return port_.isOpen(); }
    // False, with a Spanish reason in `error`, when the device cannot be opened with these settings.
    bool open(const PortSettings& settings, QString* error);
    void close();
    // False, with the reason, when the port is closed or the bytes could not be handed to it.
    bool write(const QByteArray& bytes, QString* error);

signals:
    void received(const QByteArray& bytes);

private:
    QSerialPort port_;
};

} // namespace serial
