// The scale's answer: the clean-up as a table, the answer kept until it is whole, and the port's
// settings as the settings file gives them.
#include "scale/ScaleAnswer.h"
#include "serial/PortSettings.h"

#include <gtest/gtest.h>

namespace {

using scale::ScaleAnswer;

TEST(ScaleAnswerTest, CleanUp)
{
    const struct {
        const char* raw;
        const char* weight;
    } cases[] = {
        {"01.25", "1.25"},  // a leading zero off
        {"00.50", "0.50"},
        {"09.99", "9.99"},
        {"12.34", "12.34"}, // nothing to take off
        {"10.05", "10.05"},
        {"0..5", "0.5"},
        {"01..5", "1.5"},
        {"|01.25|", "1.25"}, // frame characters out before the zeros
        {"0\b1.25", "1.25"},
        {"|0\b0.5", "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleAnswer::cleanUp(QString::fromLatin1(c.raw)), QLatin1String(c.weight)) << c.raw;
}

TEST(ScaleAnswerTest, OnlyAWholeAnswerGivesTheWeight)
{
    ScaleAnswer a;
    EXPECT_FALSE(a.feed("0"));
    EXPECT_FALSE(a.feed("|1."));   // frame characters do not count toward the five
    EXPECT_FALSE(a.complete());
    EXPECT_EQ(a.feed("2\b5\r\n").value_or(QString()), QStringLiteral("1.25"));
    EXPECT_TRUE(a.complete());
    EXPECT_FALSE(a.feed("03.00")); // nothing more until the next request
    a.reset();
    EXPECT_EQ(a.feed("03.0012").value_or(QString()), QStringLiteral("3.00"));
}

TEST(ScaleAnswerTest, PortSettingsFromTheFile)
{
    const serial::PortSettings d;
    EXPECT_EQ(d.port, QStringLiteral("COM4"));
    EXPECT_EQ(d.baudRate, 9600);
    EXPECT_EQ(d.dataBits, QSerialPort::Data8);
    EXPECT_EQ(d.parity, QSerialPort::NoParity);
    EXPECT_EQ(d.stopBits, QSerialPort::OneStop);
    EXPECT_TRUE(d.dtr);
    EXPECT_FALSE(d.rts);
    EXPECT_EQ(d.devicePath(), QStringLiteral("/dev/ttyS3")); // as the drawer's COM4

    const auto s = serial::PortSettings::fromTexts("/dev/ttyUSB0", "19200", "1.5", "7", "Even", "Hardware");
    EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/ttyUSB0")); // a path as given
    EXPECT_EQ(s.baudRate, 19200);
    EXPECT_EQ(s.stopBits, QSerialPort::OneAndHalfStop);
    EXPECT_EQ(s.dataBits, QSerialPort::Data7);
    EXPECT_EQ(s.parity, QSerialPort::EvenParity);
    EXPECT_EQ(s.flowControl, QSerialPort::HardwareControl);

    const auto bad = serial::PortSettings::fromTexts("", "fast", "3", "9", "Odd?", "");
    EXPECT_EQ(bad.port, QStringLiteral("COM4"));
    EXPECT_EQ(bad.baudRate, 9600);
    EXPECT_EQ(bad.stopBits, QSerialPort::OneStop);
    EXPECT_EQ(bad.dataBits, QSerialPort::Data8);
    EXPECT_EQ(bad.parity, QSerialPort::NoParity);
}

} // namespace
