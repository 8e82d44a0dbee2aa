#pragma once
// The scale's serial-port settings, kept in "C:\Tarvenholm\Bajanza.ini", section [ComPort]. Values are
// the texts the port's own settings dialog offers; a missing or unknown value keeps what was there.

#include <QString>
#include <QStringList>

class QWidget;

namespace pos {

struct ScalePortConfig {
    QString Port = QStringLiteral("COM4");
    QString BaudRate = QStringLiteral("9600");
    QString StopBits = QStringLiteral("1");
    QString DataBits = QStringLiteral("8");
    QString Parity = QStringLiteral("None");
    QString FlowControl = QStringLiteral("None");
    bool operator==(const ScalePortConfig&) const = default;
};

class ScalePortSettings {
public:
    static QString fileName(); // "C:\Tarvenholm\Bajanza.ini"
    static QString section();  // "ComPort"

    static const QStringList& baudRates();
    static const QStringList& stopBits();
    static const QStringList& dataBits();
    static const QStringList& parities();
    static const QStringList& flowControls();

    const ScalePortConfig& config() const { return config_; }
    void setConfig(const ScalePortConfig& c) { config_ = c; }

    bool load();        // false when the file is missing (the settings stay)
    bool save() const;  // false when the file cannot be written
    // The port's settings dialog; true when the user accepted changes.
    bool edit(QWidget* parent);

private:
    ScalePortConfig config_;
};

} // namespace pos
