#pragma once
// The two questions a code entry may ask: the price of an article without one and the quantity of an
// article sold by unit. An answer counts only for the line it was asked for.

#include <optional>

class QWidget;

namespace sale {

class Tfrmcanti;
class Tfrmprecio;

class LinePrompts {
public:
    virtual ~LinePrompts() = default;
    // The accepted value, none when the window was closed otherwise.
    virtual std::optional<double> askPrice(QWidget* parent) = 0;
    virtual std::optional<double> askQuantity(QWidget* parent) = 0;
    // After each line the price prompt starts from 0 again.
    virtual void resetPrice() = 0;
};

// The program's windows, run modally through the dialog service.
class WindowPrompts : public LinePrompts {
public:
    WindowPrompts(Tfrmprecio& precio, Tfrmcanti& canti) : precio_(precio), canti_(canti) {}
    std::optional<double> askPrice(QWidget* parent) override;
    std::optional<double> askQuantity(QWidget* parent) override;
    void resetPrice() override;

private:
    Tfrmprecio& precio_;
    Tfrmcanti& canti_;
};

} // namespace sale
