// Builds many boards per language and size with the puzzle's generator and prints, for each,
// how many showed a word of the block list once filled, how many rounds of redrawing that
// took, and how many are left showing one after the screen (which should be none).
//
//   sopa_screen_boards [--boards N] [--assets DIR] [--seed S]
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "game/puzzle/BlockList.h"
#include "game/puzzle/BoardSampler.h"
#include "game/puzzle/WordList.h"
#include "game/texts/LanguageCode.h"

namespace {
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

int main(int argc, char** argv) {
    int boards = 20000;
    std::string assets = SOPA_SOURCE_ASSETS_DIR;
    std::uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--boards") boards = std::atoi(argv[i + 1]);
        else if (option == "--assets") assets = argv[i + 1];
        else if (option == "--seed") seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::cerr << "usage: sopa_screen_boards [--boards N] [--assets DIR] [--seed S]\n";
            return 2;
        }
    }
    std::cout << "language size boards hit-when-filled redraw-rounds left-after-screen\n";
    long long totalLeft = 0;
    for (int language = 0; language < Texts::kLanguageCount; ++language) {
        const auto code = static_cast<Texts::LanguageCode>(language);
        const std::string name = Texts::LanguageCodeName(code);
        std::string error;
        const auto list = puzzle::BlockList::Read(Read(assets + "/blocklist/" + name + ".txt"), error);
        if (!list) std::cerr << name << ": the block list is missing or damaged (" << error << ")\n";
        const puzzle::Families families = puzzle::ReadWordList(Read(assets + "/words/" + name + ".txt"), code);
        for (int side : {6, 9, 12, 15}) {
            puzzle::BoardSampler sampler(families, code, list ? &*list : nullptr,
                                         seed + static_cast<std::uint32_t>(side));
            long long hit = 0, rounds = 0, left = 0;
            for (int b = 0; b < boards; ++b) {
                const puzzle::SampledBoard board = sampler.Next(side);
                hit += board.hitsBeforeScreen > 0 ? 1 : 0;
                rounds += board.screened.redraws;
                left += board.screened.left.empty() ? 0 : 1;
            }
            totalLeft += left;
            std::cout << name << ' ' << side << 'x' << side << ' ' << boards << ' ' << hit << ' ' << rounds << ' '
                      << left << '\n';
        }
    }
    return totalLeft == 0 ? 0 : 1;
}
