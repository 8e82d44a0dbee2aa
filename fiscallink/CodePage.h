#pragma once

#include <cstddef>
#include <cstdint>

namespace norquell::codepage {

// Windows-1252 (ANSI) and code page 850 (OEM), with best-fit stand-ins for letters the other lacks.
uint8_t ansiToOem(uint8_t byte);
uint8_t oemToAnsi(uint8_t byte);
void ansiToOem(uint8_t* bytes, size_t length);
void oemToAnsi(char* text);

} // namespace norquell::codepage
