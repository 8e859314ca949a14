// GCIDE's entries made plain, on invented entries written in dict-gcide's notation; what each
// should read as is written by hand.
#include "gcide_text.h"

#include <gtest/gtest.h>

namespace {

// An entry and what it should read as. Rows fill the fields by position, and heading and etymology
// have the same type, so swapping them in a row still compiles and shows only as a failed test. A
// part the entry lacks is expected to be empty.
struct Case {
    const char* what;
    const char* raw;
    const char* heading;
    // The bracketed origin, outer brackets included. Not every bracket after the headword is one:
    // "[imp. & p. p. ...]", "[Written also grumble.]" and "[Scot.]" stay in the heading. Inner
    // brackets have to be matched, or "[a dowdy ōne]" would end the etymology too early.
    const char* etymology;
    // Each is one line, with the entry's line breaks and indents closed up to single spaces.
    // Source tags such as [1913 Webster] and [PJC] are dropped, while labels such as [Obs.] stay.
    // The two numbered senses of Blither make two elements, and a quotation set off by a blank
    // line makes its own.
    std::vector<std::string> paragraphs;
};

// clang-format off
const Case cases[] = {
    {"plural forms named by their language, without braces, in the heading; the etymology after "
     "them set apart",
     "Blorpus \\Blor\"pus\\, n.; pl. E. Blorpuses, L. Blorpi. [NL., fr. blorp.] (Zool.)\n"
     "   A blorp.\n",
     "Blor′pus, n.; pl. E. Blorpuses, L. Blorpi. (Zool.)", "[NL., fr. blorp.]", {"A blorp."}},
    {"plural forms each named by its language after a stop",
     "Blorpus \\Blor\"pus\\, n.; pl. E. Blorpuses. L. Blorpi. [NL., fr. blorp.]\n   A blorp.\n",
     "Blor′pus, n.; pl. E. Blorpuses. L. Blorpi.", "[NL., fr. blorp.]", {"A blorp."}},
    {"a plural form whose respelling holds a stop",
     "Blorp \\Blorp\\, n.; pl. Blorpen (sing. bl[o^]rp, pl. bl[o^]rp\"en). [See {Blorpus}.]\n"
     "   A blorp.\n",
     "Blorp, n.; pl. Blorpen (sing. blŏrp, pl. blŏrp′en).", "[See Blorpus.]", {"A blorp."}},
    {"a plural form with its respelling, without braces",
     "Blorp \\Blorp\\, n.; pl. Blorpen (bl[o^]rp\"en). [See {Blorpus}.]\n   A blorp.\n",
     "Blorp, n.; pl. Blorpen (blŏrp′en).", "[See Blorpus.]", {"A blorp."}},
    {"\"n. pl.\" before a definition that opens with a capital",
     "Blorpings \\Blorp\"ings\\, n. pl.\n   The blorps left over. [Obs.]\n",
     "Blorp′ings, n. pl.", "", {"The blorps left over. [Obs.]"}},
    {"GCIDE's typo in a heading, mended: no space after the comma before the part of speech",
     "Blorpha \\Blor\"pha\\,n. [NL., fr. blorp.] (Zool.)\n   Blorps.\n   [1913 Webster]\n",
     "Blor′pha, n. (Zool.)",
     "[NL., fr. blorp.]",
     {"Blorps."}},
    {"GCIDE's typo, mended: a bracket after the part of speech that closes nothing", "Blorpic \\Blor\"pic\\, a.]\n   [Gr. blorp.]\n   Of blorps.\n",
     "Blor′pic, a.", "[Gr. blorp.]", {"Of blorps."}},
    {"GCIDE's typos, mended: another headword after a comma with no space; a stray bracket and "
     "a comma with no space together",
     "Blorpery \\Blorp\"er*y\\,Blorpry \\Blorp\"ry\\],a.\n   Blorpish.\n",
     "Blorp′er·y, Blorp′ry, a.", "", {"Blorpish."}},
    {"GCIDE's typo, mended: a comma then a stop, no part of speech",
     "Blorpous \\Blorp\"ous\\,. (Biol.)\n   Full of blorps.\n", "Blorp′ous, (Biol.)", "",
     {"Full of blorps."}},
    {"GCIDE's typo, mended: a bracket before the part of speech that opens nothing", "Blorpia \\Blor\"pi*a\\ ]a. (Med.)\n   Want of blorps.\n",
     "Blor′pi·a a. (Med.)", "", {"Want of blorps."}},
    {"the headword's syllables, stress and respelling; an etymology with brackets and a book in it",
     "Frumplet \\Frum\"plet`\\ (fr[u^]m\"pl[e^]t`), n. [Invented, fr. {frump} [a\n"
     "   dowdy [=o]ne] (--Gen. i. 2).] (Zool.)\n"
     "   A small frump. [Obs.]\n"
     "   [1913 Webster]\n",
     "Frum′plet″ (frŭm′plĕt″), n. (Zool.)",
     "[Invented, fr. frump [a dowdy ōne] (Gen. i. 2).]",
     {"A small frump. [Obs.]"}},
    {"inflections stay in the heading, the etymology after them is set apart",
     "Blither \\Blith\"er\\, v. t. [imp. & p. p. {Blithered}; p. pr. & vb. n.\n"
     "   {Blith\"er*ing}.] [AS. blith gay.]\n"
     "   1. To talk on.\n"
     "      [1913 Webster]\n\n"
     "   2. To talk on and on. [Colloq.]\n"
     "      [Webster 1913 Suppl.]\n",
     "Blith′er, v. t. [imp. & p. p. Blithered; p. pr. & vb. n. Blithering.]",
     "[AS. blith gay.]",
     {"1. To talk on.", "2. To talk on and on. [Colloq.]"}},
    {"labels on lines of their own and [Written also ...] kept; a quotation with its author",
     "Gromble \\Grom\"ble\\, n. [Written also {grumble}.]\n"
     "   [Scot.]\n"
     "   A low noise. --Burns.\n"
     "   [1913 Webster]\n\n"
     "         The gromble of the sea.         --Sir W.\n"
     "                                                  Scott.\n"
     "   [PJC]\n",
     "Grom′ble, n. [Written also grumble.] [Scot.]",
     "",
     {"A low noise. —Burns.", "The gromble of the sea. —Sir W. Scott."}},
    {"a definition that opens with a word like a grammar word; two headwords; a source tag "
     "after \"--\"",
     "snorp \\snorp\\, snorpah \\snor\"pah\\(sn[^o]r\"p[.a]), n.\n"
     "   money. --[RHUD] [slang]\n"
     "   [PJC]\n",
     "snorp, snor′pah (snôr′pȧ), n.",
     "",
     {"money. [slang]"}},
    {"a headword of two words; the grammar and the words after braces a space apart; a run-on "
     "word outside braces; GCIDE's own codes and sources",
     "Crumble cake \\Crum\"ble\ncake`\\, crumblecake \\crumblecake\\n. [See{Crumb}.]\n"
     "   A [ccar]ake, [cuberoot]3 {crumbs}or less, [frac1x100] of [frac67]. [wns16=2] --\n"
     "   Crum\"bly*ness, n. [WordNet sense 1, 2]\n",
     "Crum′ble cake″, crumblecake n. [See Crumb.]",
     "",
     {"A čake, ∛3 crumbs or less, 1⁄100 of 6⁄7. -- Crumblyness, n."}},
    {"a plural with its respelling in the heading; \"pl. of\" the definition; the next entry's "
     "headword cut off",
     "Wizzle \\Wiz\"zle\\, n.; pl. {Wiz\"zles} (w[i^]z\"z'lz), n., pl. of {Wozzle}.\n"
     "   [1913 Webster] Wobble\n"
     "   Wobbling\n",
     "Wiz′zle, n.; pl. Wizzles (wĭz′z'lz), n.",
     "",
     {"pl. of Wozzle."}},
    {"a label given before the etymology and after it, once",
     "Blorgota \\Blor*go\"ta\\, n. pl. (Bot.) [NL., fr. blorg.] (Bot.)\n   Blorgs.\n",
     "Blor·go′ta, n. pl. (Bot.)",
     "[NL., fr. blorg.]",
     {"Blorgs."}},
    {"powers in braces as superscript figures; a numbered book of the Bible after a dash",
     "Blorgon \\Blor\"gon\\, n.\n"
     "   A unit of 10^{-9} blorps, or x^{2}; also x^n. --2 Sam. i. 27.\n",
     "Blor′gon, n.",
     "",
     {"A unit of 10⁻⁹ blorps, or x²; also x^n. —2 Sam. i. 27."}},
    {"marks of lost letters: a respelling GCIDE lacks left out, lost Greek as gaps; a question "
     "asked in a sense kept",
     "Blorgesis \\Blor*ge\"sis\\ (? or ?; 277), n. [Gr. ?, from ????? to blorge.]\n"
     "   Why? Who knows? None ??? of it.\n",
     "Blor·ge′sis, n.",
     "[Gr. …, from … to blorge.]",
     {"Why? Who knows? None … of it."}},
    {"a respelling whose letters GCIDE lost in part left out too",
     "Blorfuse \\Blor*fuse\"\\ (bl?r*f?z\";277), v. t.\n   To blorf.\n", "Blor·fuse′, v. t.", "",
     {"To blorf."}},
    {"\"compar. of\", like \"pl. of\", begins the definition",
     "Blurter \\Blurt\"er\\, a.; compar. of {Blurt}.\n   [PJC]\n",
     "Blurt′er, a.",
     "",
     {"compar. of Blurt."}},
    {"another headword with its pronunciation; a respelling in the text; a run-on word",
     "Plink \\Plink\\, Plinky \\Plink\"y\\, a.\n"
     "   Bright; shrill. -- {Plink\"i*ness}, n. (pl[i^][ng]k\"[i^]*n[e^]s)\n"
     "   [1913 Webster +PJC]\n",
     "Plink, Plink′y, a.",
     "",
     {"Bright; shrill. -- Plinkiness, n. (plĭṉk′ĭ·nĕs)"}},
    {"the blank a removed mark leaves before a stop is closed up",
     "Snib \\Snib\\, n.\n   A latch {Snib\"ber} ; a catch , or a bolt .\n   [PJC]\n",
     "Snib, n.",
     "",
     {"A latch Snibber; a catch, or a bolt."}},
    {"bytes of Windows-1252 among the UTF-8 are shown as its characters",
     "Fa\xe7" "ade \\Fa*\xe7" "ade\"\\, n.\n   A market\x92s front, caf\xc3\xa9 and all; note\xb9 \x81.\n",
     "Fa·çade′, n.",
     "",
     {"A market’s front, café and all; note¹ \xEF\xBF\xBD."}},
    {"an entry that opens without a pronunciation keeps all its text",
     "frobbly adj\n   1. like a frob. [Narrower terms: {frib}]\n   [WordNet 1.5]\n",
     "",
     "",
     {"frobbly adj 1. like a frob. [Narrower terms: frib]"}},
};
// clang-format on

TEST(GcideEntry, SetsApartHeadingEtymologyAndSenses) {
    // The checks are EXPECT, so a row that fails in one part still has its other parts and the
    // later rows checked; the row's description tells which one failed.
    for (const Case& c : cases) {
        const wotd::GcideEntry entry = wotd::gcide_entry(c.raw);
        EXPECT_EQ(entry.heading, c.heading) << c.what;
        EXPECT_EQ(entry.etymology, c.etymology) << c.what;
        EXPECT_EQ(entry.paragraphs, c.paragraphs) << c.what;
    }
}

// One entry with three headwords, each given plain and then between backslashes. The respelling
// and "a." after the last must not end up in either list of names.
TEST(GcideEntry, NamesEachHeadwordInSyllables) {
    const wotd::GcideEntry entry = wotd::gcide_entry(
        "Sphairal \\Sphai\"ral\\, Sphair \\Sphair\\, Sphair hat \\Sphair\nhat\\ (sf[=a]r), a.\n"
        "   Round.\n");
    EXPECT_EQ(entry.pronounced, "Sphai′ral");
    // The headwords after the first, in their order. "Sphair hat" is broken over two lines in the
    // entry, and the break has to become a space.
    EXPECT_EQ(entry.other_forms, (std::vector<std::string>{"Sphair", "Sphair hat"}));
    EXPECT_EQ(entry.paragraphs, std::vector<std::string>{"Round."});
}

TEST(GcideEntry, ShowsGreekInGreekLetters) {
    // Breathings before their vowels, accents after them, an iota below, a diaeresis, ch and
    // ps, a final sigma, each letter composed with its marks (NFC). A breathing after an iota
    // below is its vowel's; a diaeresis goes before an accent; an acute and a circumflex on
    // one vowel are a circumflex. A word with c alone is no Greek, nor a power; a quotation in
    // parentheses is no respelling.
    const wotd::GcideEntry entry = wotd::gcide_entry(
        "Blorg \\Blorg\\, n. [Gr. 'a`nqos flower, \"ro`don rose, zw^,on animal, psychh` soul,\n"
        "   ko`i:x, w,'o`n egg, paqopoii`:a, ei`^dos.]\n"
        "   Not counterfe`t, as x^2 (the \"sun god\").\n");
    // In 'a`nqos the breathing, the a and the accent make one character, U+1F04, and the last s is
    // the final sigma, U+03C2. In zw^,on both marks belong to the w and give U+1FF7. Equality is
    // exact, so a letter followed by a combining accent looks the same but fails; the accented o
    // is U+03CC, which NFC gives, not U+1F79.
    EXPECT_EQ(
        entry.etymology,
        "[Gr. \u1f04\u03bd\u03b8\u03bf\u03c2 flower, \u1fe5\u03cc\u03b4\u03bf\u03bd rose, "
        "\u03b6\u1ff7\u03bf\u03bd animal, \u03c8\u03c5\u03c7\u03ae soul, "
        "\u03ba\u03cc\u03ca\u03be, \u1fa0\u03cc\u03bd egg, "
        "\u03c0\u03b1\u03b8\u03bf\u03c0\u03bf\u03b9\u0390\u03b1, \u03b5\u1fd6\u03b4\u03bf\u03c2.]");
    // Each has a counterpart in the table above that does change: x^{2}, with braces, becomes x²,
    // and the double quote in the respelling of Plinkiness becomes a stress mark.
    EXPECT_EQ(entry.paragraphs,
              std::vector<std::string>{"Not counterfe`t, as x^2 (the \"sun god\")."});
}

// Codes are passed without their square brackets. An empty result means the text is no code, and a
// known mark is not enough to make one: "=a" gives ā, but "=x" gives nothing.
TEST(GcideLetters, ShowsEachKindOfCodeAsItsLetters) {
    // The side a mark stands on matters: "^o" gives a circumflex, "e^" a breve. Some results, such
    // as the one for "add", are a letter and a combining mark. Equality is exact, so an editor
    // that recomposes these letters can break the test with no visible change.
    const std::pair<const char*, const char*> samples[] = {
        {"'e", "é"},   {"`a", "à"},   {"^o", "ô"},    {"\"u", "ü"},    {"~n", "ñ"},
        {"=a", "ā"},   {"=oo", "o͞o"}, {"=ae", "ǣ"},   {"e^", "ĕ"},     {"oo^", "o͝o"},
        {"-o", "ō"},   {".a", "ȧ"},   {".r", "ṛ"},    {"*a", "å"},     {",c", "ç"},
        {"imac", "ī"}, {"aum", "ä"},  {"add", "a̤"},   {"udd", "ṳ"},    {"ae", "æ"},
        {"AE", "Æ"},   {"oe", "œ"},   {"eth", "ð"},   {"thorn", "þ"},  {"yogh", "ȝ"},
        {"ng", "ṉ"},   {"th", "t͟h"},  {"alpha", "α"}, {"Omega", "Ω"},  {"sigmat", "ς"},
        {"root", "√"}, {"deg", "°"},  {"sect", "§"},  {"filig", "fi"},
    };
    for (const auto& [code, letters] : samples)
        EXPECT_EQ(wotd::gcide_letters(code), letters) << code;
    // Brackets that hold words, labels and sources are no codes.
    for (const char* text : {"Obs.", "R.", "She", "1913 Webster", "", "ee", "=x"})
        EXPECT_EQ(wotd::gcide_letters(text), "") << text;
}

// A double quote becomes ′, a backquote ″ and an asterisk ·. A stress mark follows its syllable
// and also serves as the break, so no asterisk stands beside it, as after "Ab" in the second word.
TEST(ReaderNotation, MarksSyllablesAndStress) {
    EXPECT_EQ(wotd::reader_notation("Su*sur\"rus"), "Su·sur′rus");
    EXPECT_EQ(wotd::reader_notation("Ab`er*de*vine\""), "Ab″er·de·vine′");
    // Letter codes are resolved along with the marks: ['e] becomes é, and the asterisk after the
    // bracket still becomes a break.
    EXPECT_EQ(wotd::reader_notation("D['e]*noue\"ment"), "Dé·noue′ment");
}

}  // namespace
