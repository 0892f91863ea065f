// A seed always builds the same board: the letters, the words placed and the words skipped
// for a few seeds, as they were computed before the placement was made faster. A change here
// changes every player's boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Utf8.h"
#include "game/puzzle/WordPlacement.h"

namespace {

// Words in order, round again; nesting pairs (GEAR in GEARBOX, PAN backwards in NAPKIN, TOK
// backwards КОТ) and letters outside ASCII.
const std::vector<std::string> kFamily{"GEARBOX", "PAN",    "CAMIÓN",  "КОТ",     "GEAR",  "NAPKIN", "ÑANDÚ",
                                       "ТОК",     "ZEBRA",  "MONKEY",  "OWL",     "SHARK", "TURTLE", "CAMEL",
                                       "LION",    "SPIDER", "OCTOPUS", "GIRAFFE", "BEE",   "FROG",   "ÜBER"};

// Builds one board without a scene and writes all of it as a single string: the rows, each placed
// word with its cells, then the skipped words. Nothing is kept between calls, so the result
// depends on the seed, the side and the fixed word and letter lists alone.
std::string Describe(std::uint32_t seed, int side) {
    // Starts at 0 in each call, so each board is offered GEARBOX first. The supply holds a
    // reference to it, so it must outlive the placement.
    std::size_t next = 0;
    // The first function ignores its argument and hands out the family in order: after the 21st
    // word, 21 % 21 is 0 and GEARBOX comes round again. The second returns the whole family.
    const puzzle::WordSupply supply{[&next](bool) { return kFamily[next++ % kFamily.size()]; }, [] { return kFamily; }};
    // One generator serves both the placement and the filling. An extra draw while placing would
    // shift the filler letters too, even if the words stayed where they are.
    engine::Random rng(seed);
    puzzle::LetterGrid grid(side);
    const puzzle::PlacementOutcome outcome = puzzle::PutWordsInGrid(grid, supply, rng);
    // The alphabet is decoded so that each cell takes one character, however many bytes it has in
    // UTF-8. It holds the Cyrillic letters of КОТ beside the Latin ones.
    puzzle::FillEmptyLetters(grid, engine::Utf8::Decode("ABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚÜКОТ"), rng);
    std::u32string letters;
    // The first coordinate is the row. In the seed 1 board, GEARBOX@14,6 starts at the seventh
    // letter of the last row, "IDÓKSIGEARBOXSО".
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) letters += grid.At(x, y);
        letters += U'/';
    }
    std::string text = engine::Utf8::Encode(letters) + " placed";
    // Cells follow the order of the letters: PAN@0,1;1,1;2,1; reads P, A, N down the second column
    // of the first three rows.
    for (const puzzle::PlacedWord& word : outcome.placed) {
        text += " " + word.text + "@";
        for (const puzzle::CellPos cell : word.cells)
            text += std::to_string(cell.x) + "," + std::to_string(cell.y) + ";";
    }
    // The label is written even when no word was skipped, so the string keeps the same three
    // parts.
    text += " skipped";
    for (const std::string& word : outcome.skipped) text += " " + word;
    return text;
}

// The expected strings are compared exactly. Cyrillic К, О and Т look like Latin K, O and T but
// are different characters, so retyping a row by eye can break a case.
TEST(SeededBoardTest, ASeedBuildsTheSameBoardAsBefore) {
    const struct {
        std::uint32_t seed;
        // In these cases it is also the number of words placed: 15 on the boards of side 15, 6 on
        // the board of side 6.
        int side;
        // The pieces below join into one string with no line breaks. GEAR is skipped where GEARBOX
        // stands, but on the 6-cell board the seven letters of GEARBOX don't fit, so GEAR is
        // placed there. Words may share a cell: with seed 7, OCTOPUS ends and SPIDER starts at
        // 9,11.
        const char* board;
    } cases[] = {
        {1, 15,
         "SPIDERSÜNJKQUBT/"
         "TAVFОUUÓJYIDLSÑ/"
         "ОNXQPÑISBÁSBIWF/"
         "RÉОOBMUÚÜSEPOFÜ/"
         "ÍNTÑASFWКNÑMNYT/"
         "ÁCVCZEТÚXVWAEÁM/"
         "OMÁJMОÜÁOÚОKNAW/"
         "QVCEКÉОCPMNTКDÑ/"
         "NGIÁSHARKOTÜÁTÚ/"
         "KAIÁZVFLMTURACÚ/"
         "YMPRÜEÁVPARJКAÍ/"
         "XSТCAOBGQETZКMG/"
         "YPCIÁFWRRÁLHКEB/"
         "YREGAÑFLAAEDBLR/"
         "IDÓKSIGEARBOXSО/"
         " placed"
         " GEARBOX@14,6;14,7;14,8;14,9;14,10;14,11;14,12;"
         " PAN@0,1;1,1;2,1;"
         " CAMIÓN@5,3;4,4;3,5;2,6;1,7;0,8;"
         " КОТ@7,4;6,5;5,6;"
         " ÑANDÚ@4,10;5,11;6,12;7,13;8,14;"
         " ZEBRA@9,4;10,5;11,6;12,7;13,8;"
         " MONKEY@9,8;8,9;7,10;6,11;5,12;4,13;"
         " OWL@11,5;12,6;13,7;"
         " SHARK@8,4;8,5;8,6;8,7;8,8;"
         " TURTLE@8,10;9,10;10,10;11,10;12,10;13,10;"
         " CAMEL@9,13;10,13;11,13;12,13;13,13;"
         " LION@1,12;2,12;3,12;4,12;"
         " SPIDER@0,0;0,1;0,2;0,3;0,4;0,5;"
         " OCTOPUS@6,0;5,1;4,2;3,3;2,4;1,5;0,6;"
         " GIRAFFE@8,1;9,2;10,3;11,4;12,5;13,6;14,7;"
         " skipped GEAR NAPKIN ТОК"},
        {7, 15,
         "CXDOYÉRXYZОQXОB/"
         "FALWCAMELUTIÚОF/"
         "ОPMÓWQMWÓÓESLXB/"
         "PDZILÉQOÑEXMORL/"
         "КОТÑÓIKÉNFОBÑJP/"
         "ZEBRANORÁKRÚÉPR/"
         "GIRAFFENDAEPPAN/"
         "ÉÉQTURTLEÚHYXÚÉ/"
         "JКIBÑNÚGNJIQGÉÑ/"
         "YÓFOAOCTOPUSÉWW/"
         "CSQWNMQÍQOКPUZZ/"
         "BHÍLDÁÁRAGOIÑPК/"
         "BAHSÚÍUÑÍUКDGEÍ/"
         "IRTWPEÉISTOEGAÉ/"
         "XKÓQBHSSÉRТRQJJ/"
         " placed"
         " GEARBOX@8,7;7,8;6,9;5,10;4,11;3,12;2,13;"
         " PAN@6,12;6,13;6,14;"
         " CAMIÓN@0,0;1,1;2,2;3,3;4,4;5,5;"
         " КОТ@4,0;4,1;4,2;"
         " ÑANDÚ@8,4;9,4;10,4;11,4;12,4;"
         " ZEBRA@5,0;5,1;5,2;5,3;5,4;"
         " MONKEY@2,6;3,7;4,8;5,9;6,10;7,11;"
         " OWL@9,3;10,3;11,3;"
         " SHARK@10,1;11,1;12,1;13,1;14,1;"
         " TURTLE@7,3;7,4;7,5;7,6;7,7;7,8;"
         " CAMEL@1,4;1,5;1,6;1,7;1,8;"
         " LION@3,4;4,5;5,6;6,7;"
         " SPIDER@9,11;10,11;11,11;12,11;13,11;14,11;"
         " OCTOPUS@9,5;9,6;9,7;9,8;9,9;9,10;9,11;"
         " GIRAFFE@6,0;6,1;6,2;6,3;6,4;6,5;6,6;"
         " skipped GEAR NAPKIN ТОК"},
        {42, 12,
         "ÑÜMONKEYКUZК/"
         "CAMIÓNSHARKA/"
         "LDTHRBОLÓNRZ/"
         "JSOÍUMCОKBUS/"
         "JFWKÉFCAEAТL/"
         "ТPLOÁÑHZMОKI/"
         "AAAÍHYYZКEÉO/"
         "ÁÑANDÚUCКMLN/"
         "TURTLEWEÜÚÓV/"
         "PLDCNGEARBOX/"
         "LXLWZUVJÚTPN/"
         "EОYÓÁYTIÁJQB/"
         " placed"
         " GEARBOX@9,5;9,6;9,7;9,8;9,9;9,10;9,11;"
         " PAN@5,1;6,2;7,3;"
         " CAMIÓN@1,0;1,1;1,2;1,3;1,4;1,5;"
         " КОТ@6,8;5,9;4,10;"
         " ÑANDÚ@7,1;7,2;7,3;7,4;7,5;"
         " ZEBRA@5,7;4,8;3,9;2,10;1,11;"
         " MONKEY@0,2;0,3;0,4;0,5;0,6;0,7;"
         " OWL@3,2;4,2;5,2;"
         " SHARK@1,6;1,7;1,8;1,9;1,10;"
         " TURTLE@8,0;8,1;8,2;8,3;8,4;8,5;"
         " CAMEL@3,6;4,7;5,8;6,9;7,10;"
         " LION@4,11;5,11;6,11;7,11;"
         " skipped GEAR NAPKIN ТОК"},
        {2026, 9,
         "APILÜYHDH/"
         "KXWJEAKZD/"
         "ÓOÉKRRNXD/"
         "OGNBAÓONÚ/"
         "ТOEHIBОDA/"
         "MZSMRDNPÑ/"
         "BJAAWAТWP/"
         "ТCEYÑОPÜA/"
         "NGCWКNXHN/"
         " placed"
         " GEARBOX@8,1;7,2;6,3;5,4;4,5;3,6;2,7;"
         " PAN@6,8;7,8;8,8;"
         " CAMIÓN@7,1;6,2;5,3;4,4;3,5;2,6;"
         " КОТ@8,4;7,5;6,6;"
         " ÑANDÚ@7,4;6,5;5,6;4,7;3,8;"
         " ZEBRA@5,1;4,2;3,3;2,4;1,5;"
         " MONKEY@5,0;4,1;3,2;2,3;1,4;0,5;"
         " OWL@2,1;1,2;0,3;"
         " SHARK@5,2;4,3;3,4;2,5;1,6;"
         " skipped GEAR NAPKIN ТОК"},
        {99, 6,
         "OWLICК/"
         "RКОТAÑ/"
         "GPYSMA/"
         "REASIN/"
         "ТUANÓD/"
         "GBORNÚ/"
         " placed"
         " PAN@2,1;3,2;4,3;"
         " CAMIÓN@0,4;1,4;2,4;3,4;4,4;5,4;"
         " КОТ@1,1;1,2;1,3;"
         " GEAR@2,0;3,1;4,2;5,3;"
         " ÑANDÚ@1,5;2,5;3,5;4,5;5,5;"
         " OWL@0,0;0,1;0,2;"
         " skipped GEARBOX NAPKIN ТОК ZEBRA MONKEY"},
    };
    // Describe returns a std::string, so the text is compared and not the pointer. A mismatch
    // doesn't stop the loop, so one run reports all the seeds that differ.
    for (const auto& c : cases) EXPECT_EQ(Describe(c.seed, c.side), c.board) << "seed " << c.seed;
}

}  // namespace
