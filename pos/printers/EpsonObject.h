#pragma once
// The program-wide Epson object `ImpresoraEpson`: created anew when an Epson ticket, invoice or closing
// starts (replacing the previous one); the item, payment and close steps use the object of the open
// document.

#include "fiscal/Epson.h"

#include <memory>

namespace printers {

class EpsonObject {
public:
    // A new object from the installed printer provider; raises FiscalError when it cannot be created
    // (the previous object is then kept).
    fiscal::EpsonControl& renew();
    // The current object. A step that runs before any document created one gets a FiscalError
    // instead of a call on nothing.
    fiscal::EpsonControl& current();
    bool exists() const { return object_ != nullptr; }
    void release() { object_.reset(); }

private:
    std::unique_ptr<fiscal::EpsonControl> object_;
};

EpsonObject& ImpresoraEpson(); // the program-wide one

} // namespace printers
