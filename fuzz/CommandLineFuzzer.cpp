// SPDX-License-Identifier: MIT
// libFuzzer target for the command line. Each input is the words of one
// command line, one a line ("count\n12\n--parts\n3"). The words are read into
// a request; a refused one must give one line on standard error that starts
// "morvale: ", nothing on standard output and status 2. A request whose
// answer is quick to make is run, through an output that takes 64 KB and then
// acts as a closed pipe: an answer ends in a line end with nothing on
// standard error, and a count agrees with the number of lines that list
// writes for it. A broken invariant or an unexpected exception aborts.
#include "Arguments.h"
#include "BigCounts.h"
#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

class TCappedOutput : public TOutput {
public:
    bool Write(std::string_view Bytes) override
    {
        if (Closed || Text.size() + Bytes.size() > Cap) {
            Closed = true;
            return false;
        }
        Text.append(Bytes);
        return true;
    }
    [[nodiscard]] std::string Failure() const override { return {}; }

    static constexpr size_t Cap = 64 * 1024;
    std::string Text;
    bool Closed = false;
};

struct TRun {
    int Status = 0;
    TCappedOutput Out;
    TCappedOutput Err;
};

void RunWords(const std::vector<std::string_view>& Words, TRun& Run)
{
    Run.Status = RunCommandLine(Words, Run.Out, Run.Err);
    Require(Run.Status == 0 || Run.Status == 1 || Run.Status == 2, "the status is 0, 1 or 2");
    if (Run.Status == 2) {
        Require(Run.Out.Text.empty(), "a refused line writes nothing on standard output");
        Require(Run.Err.Text.rfind("morvale: ", 0) == 0, "a message starts with the program's name");
        Require(Run.Err.Text.find('\n') == Run.Err.Text.size() - 1, "a message is one line");
    } else if (Run.Status == 0) {
        Require(Run.Err.Text.empty(), "an answer comes with no message");
        Require(Run.Out.Text.empty() || Run.Out.Text.back() == '\n', "an answer ends with a line end");
    } else {
        Require(Run.Out.Closed, "only a refused write fails");
    }
}

// Whether the answer is made in well under a millisecond or two.
bool Quick(const TRequest& Request)
{
    switch (Request.Command) {
    case TCommand::Count:
        // A count of N past 64 bits with bounded parts may take its limit of
        // work, seconds; a table sweeps to its last N.
        return Request.BoundedN.empty() && Request.N <= 2'000 &&
               (Request.Listing.Mode != TListingMode::WithKParts || Request.Listing.K <= 200) &&
               BigSetSteps(Request.Listing) <= 1'000'000;
    case TCommand::Random:
        // Past 375 each draw is a Boltzmann sampling of some sqrt(N) sizes a
        // try, or, under other constraints, a rank over tables of wide counts.
        return Request.Draws <= 1'000 && (Request.N <= 375 || (Request.N * Request.Draws <= 1'000'000 &&
                                                                (IsBoltzmannDrawn(Request.Listing) || Request.N <= 600)));
    case TCommand::List:
    case TCommand::At:
    case TCommand::Rank:
    case TCommand::Facts:
        // Past 375 the tables of wide counts are made first: N^2 entries or
        // more.
        return Request.N <= 600;
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string_view> words;
    for (size_t start = 0; start <= text.size() && words.size() < 16;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        words.emplace_back(text.data() + start, end - start);
        start = end + 1;
    }

    TRequest request;
    try {
        request = ReadRequest(words);
    } catch (const EUsageError& error) {
        const std::string message = error.what();
        Require(!message.empty() && message.find('\n') == std::string::npos, "a refusal is one line");
        TRun run;
        RunWords(words, run);
        Require(run.Status == 2, "a line ReadRequest refuses ends with status 2");
        Require(run.Err.Text == "morvale: " + message + "\n", "the message is the refusal's");
        return 0;
    }
    if (!Quick(request))
        return 0;
    TRun run;
    RunWords(words, run);

    // A count of at most a few thousand partitions agrees with its listing.
    if (request.Command == TCommand::Count && !request.ShowHelp && run.Status == 0 && request.N <= MaxListedN) {
        const std::string counted = run.Out.Text.substr(0, run.Out.Text.size() - 1);
        if (counted.size() <= 4 && std::stoi(counted) <= 2'000) {
            std::vector<std::string> listWords = {"list", std::to_string(request.N)};
            if (request.Listing.Mode != TListingMode::All) {
                listWords.push_back(request.Listing.Mode == TListingMode::WithKParts ? "--parts" : "--largest");
                listWords.push_back(std::to_string(request.Listing.K));
            }
            // The rule's own words, as the count was given them.
            for (size_t i = 1; i < words.size(); ++i) {
                if (words[i] == "--distinct" || words[i] == "--odd" || words[i].rfind("--from=", 0) == 0)
                    listWords.emplace_back(words[i]);
                if (words[i] == "--from" && i + 1 < words.size())
                    listWords.insert(listWords.end(), {std::string(words[i]), std::string(words[i + 1])});
            }
            TRun list;
            RunWords(std::vector<std::string_view>(listWords.begin(), listWords.end()), list);
            if (list.Status == 0) {
                size_t lines = 0;
                for (const char c : list.Out.Text)
                    lines += c == '\n';
                Require(lines == size_t(std::stoi(counted)), "count agrees with the lines of its listing");
            }
        }
    }
    return 0;
}
