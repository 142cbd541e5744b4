// SPDX-License-Identifier: MIT
#include "Help.h"

#include <string>
#include <utility>

namespace {

// Keeps the help texts as string literals and hands them out. The program's own text goes out as
// it stands, so it must hold no mark; the commands have templates in which %MODE%, %RULE% and
// %CSV% stand where the shared option paragraphs go. CommandHelp picks the template for a command,
// and Expanded copies it and puts the paragraphs in. An option's wording is thus edited once and
// changes in each template that carries its mark. The literals are constant and no call leaves
// state behind, so calls may come in any order.
constexpr std::string_view Program =
    "Usage: morvale [--help | --version]\n"
    "       morvale COMMAND [ARGUMENT...]\n"
    "Opens Morvale's window, which counts the partitions of an integer N from 1 to 375,\n"
    "lists them in reverse lexicographic order and finds the partition at any rank.\n"
    "Every setting is made in the window.\n"
    "\n"
    "The commands answer in the terminal, without a window:\n"
    "  count N|A-B [RULE] [--format csv]\n"
    "                    the number of partitions of N (with exactly K parts, with\n"
    "                    largest part K, ...); exact for N up to 10^12, 10,000 with a\n"
    "                    rule (10^7 for --distinct or --odd alone); A-B: N,count for\n"
    "                    each N, and of up to 1000 digits where the parts are bounded\n"
    "  list N [RULE] [--start R | --shard I/M] [--limit L] [--threads T]\n"
    "         [--format csv | --format powers]\n"
    "                    those partitions, one a line, from the R-th, at most L of them\n"
    "  at N R [RULE] [--format csv | --format powers]\n"
    "                    the partition with rank R in the listing of N\n"
    "  rank PARTITION [RULE]\n"
    "                    the rank of PARTITION, 8+3+1 or '{8,3,1}', in its sum's listing\n"
    "  facts PARTITION [RULE] [--format csv | --format powers]\n"
    "                    its conjugate, rank, Durfee square, Dyson rank, crank, ...\n"
    "  random N [RULE] [--count C] [--seed S] [--format csv | --format powers]\n"
    "                    C partitions drawn uniformly, the same ones for the same seed\n"
    "  help [COMMAND]    the help of one command\n"
    "RULE is any of --parts K, --largest K and --smallest K (K, or a range A-B),\n"
    "--times M (each part at most M times), --distinct, and --odd or --from LIST\n"
    "(parts from LIST, written 1,2,5,10 or 1-10,15, an item with its most times as\n"
    "1:3 or 1-10:2). N goes from 1 to 3080 for every command but count, and random\n"
    "of all partitions or into distinct or odd parts alone (to 10^9); past 375 a\n"
    "listing is ranked over tables of at most 896 MB, and ranks are of any size.\n"
    "A partition is one word: 8+3+1, or {8,3,1} in quotes, '{8,3,1}', which the\n"
    "shell would otherwise split into 8 3 1. --format csv writes a partition as\n"
    "8,3,1, --format braces (the default) as {8,3,1}, --format powers with its equal\n"
    "parts as powers, largest first: {5,5,3,1,1,1,1} as 5^2 3 1^4.\n"
    "morvale help COMMAND, or morvale COMMAND --help, explains one.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

// Takes the place of %RULE%. Like the other two paragraphs it ends in a newline, because the
// templates put nothing between a mark and what follows it. The RULE summary in Program is
// separate text, so a change here has to be made there by hand.
constexpr std::string_view Rule =
    "  --distinct    only partitions whose parts are all different\n"
    "  --odd         only partitions into odd parts\n"
    "  --from LIST   only partitions into parts from LIST: sizes and ranges separated\n"
    "                by commas, in any order, as 1,2,5,10,20,50,100,200 or 1-10,15;\n"
    "                an item may end in :MAX, the most times its sizes may appear,\n"
    "                as 1:3,2:2,5 (at most three 1s and two 2s) or 1-10:2,15;\n"
    "                a size in two items keeps the smaller of their limits\n"
    "  --times M     only partitions where each part appears at most M times\n"
    "  --smallest K  only those whose smallest part is K, or from A to B with A-B\n";

// Takes the place of %MODE%. It is kept apart from the %RULE% paragraph because the templates of
// list and random put options of their own between the two.
constexpr std::string_view Mode =
    "  --parts K     only those with exactly K parts, or from A to B parts with A-B\n"
    "  --largest K   only those whose largest part is K, or from A to B with A-B\n";

// Takes the place of %CSV% and covers all three values of --format, not csv alone. The example
// keeps its sum in both forms: 5+5+3+1+1+1+1 and 2*5 + 3 + 4*1 are both 17.
constexpr std::string_view Csv = "  --format csv  write a partition as 8,3,1 instead of {8,3,1}\n"
                                  "  --format braces\n"
                                  "                write it as {8,3,1}, the default\n"
                                  "  --format powers\n"
                                  "                write equal parts as powers, largest first:\n"
                                  "                {5,5,3,1,1,1,1} as 5^2 3 1^4\n";

// Has no %CSV% mark: the answer holds no partition, and --format csv here only adds a header, so
// the template words that option itself. The last example can be checked by hand: with at most
// three 1s and two 2s the small parts reach only 7, so 10 needs a 5, which leaves 5+5, 5+2+2+1 and
// 5+2+1+1+1, hence 3.
constexpr std::string_view Count =
    "Usage: morvale count N|A-B [RULE] [--format csv]\n"
    "Prints the number of partitions of N, alone on its line, without digit grouping.\n"
    "With A-B, the counts of every N from A to B from one sweep, a line N,count each:\n"
    "B up to 100000 for all partitions, --distinct or --odd alone, and where the\n"
    "parts are bounded as below, by sizes that sum to 5000 at most; 10000 otherwise.\n"
    "The count of all partitions is exact for N from 1 to 1000000000000 (10^12, a\n"
    "number of 1,113,996 digits, about 7 s); with a rule, for N from 1 to 10000, but\n"
    "with --distinct or --odd alone for N up to 10000000 (10^7, a number of 2,486\n"
    "digits, about 7 s); a count with ranges, --smallest, --times or limits in --from\n"
    "within 200000000 steps of its tables. Where the parts are bounded, N may have\n"
    "up to 1000 digits: with --largest K or A-B, or --from LIST, and any option but\n"
    "--parts; with --parts K or A-B and any of --distinct, --odd and --smallest.\n"
    "10^100 with --parts 20 or --largest 10-20 takes a fraction of a second. K above\n"
    "N has no partitions: the count is 0.\n"
    "\n"
    "%MODE%%RULE%"
    "  --format csv  with A-B, a header line N,count first\n"
    "\n"
    "Examples:\n"
    "  morvale count 100                              190569292\n"
    "  morvale count 1-3 --distinct                   1,1 2,1 3,2, a line each\n"
    "  morvale count 12 --parts 3                     12\n"
    "  morvale count 50 --parts 10-50                 158414\n"
    "  morvale count 200 --from 1,2,5,10,20,50,100,200   73682\n"
    "  morvale count 10 --from 1:3,2:2,5              3\n";

// The shard example follows from the sizes: 7 partitions in 3 shards make runs of 3, 2 and 2, so
// shard 2 begins at rank 4 and ends at rank 5.
constexpr std::string_view List =
    "Usage: morvale list N [RULE] [--start R | --shard I/M] [--limit L] [--threads T]\n"
    "                      [--format csv | --format powers]\n"
    "Prints the partitions of N, N from 1 to 3080, one a line, in reverse\n"
    "lexicographic order: {N} first. The listing is streamed: any length takes the\n"
    "same memory.\n"
    "K above N has no partitions: nothing is printed.\n"
    "\n"
    "%MODE%"
    "  --start R     begin with the R-th partition of the listing (default 1), R of\n"
    "                any size past N = 375\n"
    "  --limit L     print at most L partitions (default all of them)\n"
    "  --shard I/M   print only shard I of M: the listing cut into M runs of ranks,\n"
    "                their sizes within one of each other, for M processes or\n"
    "                machines; shards 1 to M one after another are the whole listing\n"
    "  --threads T   format the lines on T threads, 1 to 256 (default 1): the same\n"
    "                bytes, written in order, faster on a machine with T cores\n"
    "%RULE%%CSV%"
    "\n"
    "Examples:\n"
    "  morvale list 5 --parts 2      {4,1} and {3,2}, a line each\n"
    "  morvale list 5 --shard 2/3    {3,1,1} and {2,2,1}, the 4th and 5th of 7\n"
    "  morvale list 12 --parts 3 --smallest 3-9   {6,3,3}, {5,4,3} and {4,4,4}\n"
    "  morvale list 6 --parts 4 --format powers   3 1^3 and 2^2 1^2, a line each\n";

// The inverse of the rank command, so the two examples must agree: {12}, {11,1}, {10,2}, {10,1,1},
// {9,3}, {9,2,1}, {9,1,1,1} and {8,4} come before {8,3,1}, which makes it the 9th.
constexpr std::string_view At =
    "Usage: morvale at N R [RULE] [--format csv | --format powers]\n"
    "Prints the partition with rank R, counted from 1, in the listing of N (N from 1\n"
    "to 3080, R of any size) in reverse lexicographic order; with a rule, in the\n"
    "rule's own listing.\n"
    "\n"
    "%MODE%%RULE%%CSV%"
    "\n"
    "Example:\n"
    "  morvale at 12 9               {8,3,1}\n";

// Has no %CSV% mark, as the answer is a number and not a partition. A rule changes the rank: with
// --distinct, {10,1,1} and {9,1,1,1} drop out ahead of {8,3,1}, and its rank falls from 9 to 7.
constexpr std::string_view RankHelp =
    "Usage: morvale rank PARTITION [RULE]\n"
    "Prints the rank, counted from 1, of PARTITION in the listing of its sum in\n"
    "reverse lexicographic order; with a rule, in the rule's own listing. PARTITION\n"
    "is written {8,3,1}, 8+3+1 or 8,3,1, its parts in any order, their sum at most\n"
    "3080: one word, so in a shell '{8,3,1}' in quotes, or 8+3+1.\n"
    "\n"
    "%MODE%%RULE%"
    "\n"
    "Examples:\n"
    "  morvale rank '{8,3,1}'        9\n"
    "  morvale rank 1+3+8            9\n";

// The conjugate in the example counts, for each size from 1 to 8, the parts of {8,3,1} at least
// that large: 3, 2, 2, then five times 1, again with sum 12. Its Dyson rank is 8 - 3 = 5, not to
// be confused with its rank 9 in the listing.
constexpr std::string_view Facts =
    "Usage: morvale facts PARTITION [RULE] [--format csv | --format powers]\n"
    "Prints what can be read off the Ferrers diagram of PARTITION, one line\n"
    "\"name: value\" each: partition, conjugate, rank (in the listing of its sum;\n"
    "with a rule also rank under the rule), durfee square (its side), self-conjugate\n"
    "(yes or no), dyson rank (largest part minus number of parts), crank, hook\n"
    "lengths (row by row, the rows parted by \" / \"), for odd parts glaisher odd to\n"
    "distinct and for distinct parts glaisher distinct to odd (the partition\n"
    "Glaisher's bijection gives) and standard tableaux (the number of standard\n"
    "Young tableaux of the shape, exact).\n"
    "\n"
    "%MODE%%RULE%%CSV%"
    "\n"
    "Example:\n"
    "  morvale facts '{8,3,1}'       conjugate: {3,2,2,1,1,1,1,1}, rank: 9, ...\n";

// The largest seed named is 2^64 - 1, the top of the uint64_t that TRankDraw is built from; a
// wider or narrower seed type would need this line changed.
constexpr std::string_view Random =
    "Usage: morvale random N [RULE] [--count C] [--seed S]\n"
    "                        [--format csv | --format powers]\n"
    "Prints C partitions of N (N from 1 to 3080, or further as below), each drawn\n"
    "uniformly and on its own from the listing that the options choose, one a line.\n"
    "The same seed gives the same partitions on every machine; without one, each\n"
    "run draws afresh.\n"
    "All partitions, or those into distinct parts or into odd parts (no other\n"
    "option), are drawn for N up to 1000000000 (10^9, a few seconds a draw): up to\n"
    "375 by rank, as above; past it by Boltzmann sampling, the same partitions for\n"
    "the same seed in a given version of Morvale, uniform to double precision.\n"
    "Every other listing is drawn by rank: past 375 a rank of up to 192 bits from\n"
    "the seed's generator, each as likely.\n"
    "\n"
    "%MODE%"
    "  --count C     how many partitions to draw (default 1)\n"
    "  --seed S      the seed, a whole number from 0 to 18446744073709551615\n"
    "%RULE%%CSV%"
    "\n"
    "Examples:\n"
    "  morvale random 30 --distinct --count 5 --seed 7\n"
    "  morvale random 1000000000 --format powers\n";

// Holds no mark, so Expanded returns it unchanged. The command names are written out here and
// again in Program, so a new command has to be added to both.
constexpr std::string_view HelpHelp =
    "Usage: morvale help [COMMAND]\n"
    "Prints the help of COMMAND (count, list, at, rank, facts, random or help), or\n"
    "without one the program's own help, as morvale --help does.\n";

// Template with the shared option paragraphs put in.
std::string Expanded(std::string_view Template)
{
    // A copy, since replacing changes the text and its length while the template is a constant.
    std::string text(Template);
    // The order of the three does not matter as long as no paragraph contains a mark of another;
    // one that did would depend on its mark coming later in this list.
    for (const auto& [mark, by] : {std::pair{std::string_view("%MODE%"), Mode}, std::pair{std::string_view("%RULE%"), Rule},
                                   std::pair{std::string_view("%CSV%"), Csv}}) {
        // Each search resumes where the paragraph was just put in, so that text is scanned too: a
        // paragraph containing its own mark would be replaced for ever. A template without the
        // mark gives npos at once and is left alone.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), by);
    }
    return text;
}

} // namespace

// The view is of a literal that lives as long as the program, so a caller may keep it.
std::string_view ProgramHelp()
{
    return Program;
}

// Builds the text anew for each call, and the caller owns the string.
std::string CommandHelp(TCommand Command)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a command added without its help.
    switch (Command) {
    case TCommand::Count:
        return Expanded(Count);
    case TCommand::List:
        return Expanded(List);
    case TCommand::At:
        return Expanded(At);
    case TCommand::Rank:
        return Expanded(RankHelp);
    case TCommand::Facts:
        return Expanded(Facts);
    case TCommand::Random:
        return Expanded(Random);
    case TCommand::Help:
        return Expanded(HelpHelp);
    }
    // Reached only by a value that is none of the enumerators above; without it such a value would
    // run off the end of the function, which is undefined.
    return std::string(Program);
}
