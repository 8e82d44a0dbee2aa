// Runs the fuzz entry without libFuzzer: files given on the command line, or a bounded
// number of generated inputs (valid answers with random damage, and plain noise).
#include "sim/ControllerModel.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Hands each input to the fuzz entry in turn. A failed check there aborts the process, so reaching
// the end with status 0 means that every input passed.
int main(int argc, char** argv)
{
    using norquell::test::Bytes;
    using norquell::test::ControllerModel;
    // Only the first argument decides: one character that is not a digit makes all arguments file
    // names. A file named 500 must therefore be given as ./500.
    if (argc > 1 && std::string(argv[1]).find_first_not_of("0123456789") != std::string::npos) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration. A file
            // that can't be opened gives an empty input.
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
        return 0;
    }
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    // The fixed seed makes a build repeat the same inputs on each run.
    std::mt19937 random(20261221);
    // Gives 0 to below - 1; below must be positive, since the remainder by zero is undefined.
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const uint8_t specials[] = {0x02, 0x03, 0x06, 0x15, 0x12, 0x14, 0x1B, 0x1C, 0xA1, 0x20, '0', 'f', 'F'};
    for (long run = 0; run < runs; ++run) {
        // The first byte is the one the fuzz entry reads as settings; the pieces after it form the
        // line traffic.
        Bytes input{static_cast<uint8_t>(random())};
        int pieces = 1 + pick(6);
        for (int p = 0; p < pieces; ++p) {
            Bytes piece;
            switch (pick(4)) {
            case 0:
                // Sequences are the even values from 0x20 to 0x20 + 2 * 47 = 0x7E, and one command
                // in eight on average is 0xA1.
                piece = ControllerModel::answer(static_cast<uint8_t>(0x20 + 2 * pick(48)), pick(8) ? '*' : 0xA1,
                                                "0080", "0600", std::string(static_cast<size_t>(pick(40)), 'd'),
                                                pick(2) != 0);
                break;
            case 1: piece = {0x06}; break;
            case 2: piece.assign(static_cast<size_t>(pick(700)), static_cast<uint8_t>(random())); break;
            default:
                for (int i = pick(30); i > 0; --i)
                    piece.push_back(specials[pick(sizeof specials)]);
            }
            // Overwrites up to two bytes, so some pieces stay intact. The empty test must come
            // before pick, which can't take a size of 0.
            for (int damage = pick(3); damage > 0 && !piece.empty(); --damage)
                piece[static_cast<size_t>(pick(static_cast<int>(piece.size())))] = static_cast<uint8_t>(random());
            input.insert(input.end(), piece.begin(), piece.end());
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return 0;
}
